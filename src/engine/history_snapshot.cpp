/*
 * Packs a picture losslessly into a byte vector and unpacks it again. The vector holds a header
 * (magic bytes, a pixel-format byte, and width and height as little-endian 32-bit numbers)
 * followed by one zlib stream of row differences. PackSnapshot differences each row and hands it
 * to DeflateInto, which grows the output behind the header in 1 MiB chunks. UnpackSnapshot checks
 * the header, allocates the picture, then inflates exactly one row at a time and undoes the
 * differences in place.
 */
#include "engine/history_snapshot.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <new>

namespace velloria {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {'V', 'H', 'S', '1'};
// 4 + 1 + 4 + 4 = 13 bytes; the deflated stream begins at byte 13 and is written there directly.
constexpr size_t kHeaderSize = kMagic.size() + 1 + 4 + 4;  // magic, format, width, height
constexpr size_t kOutputChunk = size_t{1} << 20;

// Little-endian, lowest byte first: 768 (0x300) is stored as 00 03 00 00, and GetU32 reassembles
// it the same way.
void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t GetU32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

// Each byte minus the same channel of the pixel before it; the first pixel stays.
void DifferenceRow(const uint8_t* row, size_t bytes, int bpp, uint8_t* out) {
  std::memcpy(out, row, std::min<size_t>(bpp, bytes));
  // Subtraction wraps modulo 256. A channel of 10 after 250 stores 16, and UndoDifferences adds
  // 250 + 16 = 266, which wraps back to 10.
  for (size_t i = bpp; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
}
void UndoDifferences(uint8_t* row, size_t bytes, int bpp) {
  // Runs left to right in place, so row[i - bpp] is already restored when row[i] is added to it.
  for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
}

// Deflates `input` into `out` (appending), growing it as needed.
bool DeflateInto(z_stream& stream, const uint8_t* input, size_t size, int flush,
                 std::vector<uint8_t>& out) {
  // zlib's next_in is not const, but deflate only reads through it.
  stream.next_in = const_cast<Bytef*>(input);
  stream.avail_in = static_cast<uInt>(size);
  do {
    // Output goes after the header at total_out. When fewer than 64 bytes of room remain past what
    // deflate has written, one more 1 MiB chunk is added.
    if (out.size() - stream.total_out - kHeaderSize < 64) out.resize(out.size() + kOutputChunk);
    stream.next_out = out.data() + kHeaderSize + stream.total_out;
    stream.avail_out = static_cast<uInt>(out.size() - kHeaderSize - stream.total_out);
    const int status = deflate(&stream, flush);
    if (status == Z_STREAM_ERROR) return false;
    // A finishing deflate that fills the buffer returns Z_OK rather than Z_STREAM_END, so the loop
    // keeps giving it room until the stream ends.
    if (flush == Z_FINISH && status == Z_STREAM_END) return true;
  } while (stream.avail_in > 0 || stream.avail_out == 0 || flush == Z_FINISH);
  return true;
}

}  // namespace

std::vector<uint8_t> PackSnapshot(const Bitmap& picture) {
  // An empty picture packs to an empty vector, which History::Store counts as a failed store.
  if (picture.empty()) return {};
  const int bpp = picture.bytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(picture.width()) * bpp;
  z_stream stream{};
  // Z_BEST_SPEED is zlib's level 1, the fastest compression.
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return {};
  std::vector<uint8_t> packed;
  bool ok = true;
  try {
    // Any allocation here can throw. The catch turns that into an empty result, and deflateEnd
    // still runs afterwards.
    packed.resize(kHeaderSize + kOutputChunk);
    std::memcpy(packed.data(), kMagic.data(), kMagic.size());
    // The PixelFormat value is stored as one byte; UnpackSnapshot refuses any value above Bgra32.
    packed[kMagic.size()] = static_cast<uint8_t>(picture.format());
    PutU32(packed.data() + kMagic.size() + 1, static_cast<uint32_t>(std::max(picture.width(), 0)));
    PutU32(packed.data() + kMagic.size() + 5, static_cast<uint32_t>(std::max(picture.height(), 0)));
    std::vector<uint8_t> differences(rowBytes);
    for (int y = 0; ok && y < picture.height(); ++y) {
      DifferenceRow(picture.row(y), rowBytes, bpp, differences.data());
      ok = DeflateInto(stream, differences.data(), rowBytes, Z_NO_FLUSH, packed);
    }
    ok = ok && DeflateInto(stream, nullptr, 0, Z_FINISH, packed);
    if (ok) {
      // Trims the buffer to the header plus the exact compressed length; for example, 400000
      // compressed bytes leave 400013.
      packed.resize(kHeaderSize + stream.total_out);
      packed.shrink_to_fit();
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  deflateEnd(&stream);
  if (!ok) return {};
  return packed;
}

bool UnpackSnapshot(const std::vector<uint8_t>& packed, Bitmap& picture, std::string* error) {
  auto fail = [error](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  if (packed.size() < kHeaderSize ||
      std::memcmp(packed.data(), kMagic.data(), kMagic.size()) != 0) {
    return fail("not a history snapshot");
  }
  const uint8_t formatByte = packed[kMagic.size()];
  if (formatByte > static_cast<uint8_t>(PixelFormat::Bgra32)) return fail("unknown pixel format");
  const auto format = static_cast<PixelFormat>(formatByte);
  const uint32_t width = GetU32(packed.data() + kMagic.size() + 1);
  const uint32_t height = GetU32(packed.data() + kMagic.size() + 5);
  // Both sides must be at least 1 and within the picture limits before the header is allowed to
  // size the allocation below.
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(kMaxPictureWidth) ||
      height > static_cast<uint32_t>(kMaxPictureHeight)) {
    return fail("picture size out of range");
  }
  Bitmap result;
  try {
    result = Bitmap(static_cast<int>(width), static_cast<int>(height), format);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
  const int bpp = result.bytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(width) * bpp;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return fail("the decompressor could not start");
  stream.next_in = const_cast<Bytef*>(packed.data() + kHeaderSize);
  stream.avail_in = static_cast<uInt>(packed.size() - kHeaderSize);
  bool ok = true;
  // Differences run only within a row, so each row is inflated straight into the bitmap and
  // restored before the next one.
  for (uint32_t y = 0; ok && rowBytes > 0 && y < height; ++y) {
    uint8_t* row = result.row(static_cast<int>(y));
    stream.next_out = row;
    stream.avail_out = static_cast<uInt>(rowBytes);
    while (ok && stream.avail_out > 0) {
      const int status = inflate(&stream, Z_NO_FLUSH);
      // The stream ended before this row was full, so fewer pixels were packed than the header
      // claims.
      if (status == Z_STREAM_END && stream.avail_out > 0) ok = false;
      // Any other status marks the data damaged, including Z_BUF_ERROR when the input runs out.
      if (status != Z_OK && status != Z_STREAM_END) ok = false;
    }
    if (ok) UndoDifferences(row, rowBytes, bpp);
  }
  inflateEnd(&stream);
  if (!ok) return fail("the snapshot data is damaged");
  // Only a complete decode replaces the caller's picture; every failure leaves it untouched.
  picture = std::move(result);
  return true;
}

}  // namespace velloria
