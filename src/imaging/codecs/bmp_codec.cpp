// BMP, our own reader and writer. Reads uncompressed pictures of 1, 4 and 8 bits (palette),
// 16 bits (5-5-5 or bit fields), 24 bits, and 32 bits (BGRX or bit fields), bottom-up or
// top-down, with the OS/2 12-byte header or any Windows header of 40 bytes and more.
// The fourth byte of a 32-bit pixel is ignored, as most writers leave it 0. Writes
// 24-bit bottom-up pictures with rows padded to 4 bytes.
#include <algorithm>
#include <cstring>
#include <new>

#include "imaging/codecs/codec_internal.h"

namespace velloria {
namespace {

using codecs::ReadLe16;
using codecs::ReadLe32;

// Bytes 10..13 of this header hold the pixel data offset, and the info header's own size follows
// at byte 14, so ParseLayout needs at least 18 bytes before reading anything.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;   // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr size_t kInfoHeaderSize = 40;   // Windows BITMAPINFOHEADER and its longer heirs
constexpr uint32_t kUncompressed = 0;    // BI_RGB
constexpr uint32_t kBitFields = 3;       // BI_BITFIELDS
constexpr uint32_t kAlphaBitFields = 6;  // BI_ALPHABITFIELDS

// One colour channel held under a bit mask, scaled to 0..255 with rounding.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  // The shift is the mask's lowest set bit and max is the mask shifted down by it; 0x7C00 gives
  // shift 10 and max 31. A zero mask leaves max at 0, so that channel always reads as 0.
  static Channel FromMask(uint32_t mask) {
    Channel c;
    if (mask == 0) return c;
    c.mask = mask;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    c.max = mask >> c.shift;
    return c;
  }
  uint8_t operator()(uint32_t pixel) const {
    if (max == 0) return 0;
    const uint64_t v = (pixel & mask) >> shift;
    // Scales to 0..255 with rounding in 64 bits: for max 31, a value of 16 gives (4080 + 15) / 31
    // = 132 and 31 gives 255.
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
};

// Filled by ParseLayout and read by DecodeRow; palette points into the caller's buffer, so that
// buffer must outlive the decoding.
struct BmpLayout {
  int64_t width = 0;
  int64_t height = 0;  // positive: rows stored bottom-up
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kUncompressed;
  Channel red, green, blue;
  const uint8_t* palette = nullptr;
  int paletteEntrySize = 4;
  int paletteCount = 0;
  size_t pixelOffset = 0;
  size_t rowBytes = 0;
};

// Parses the headers; returns an error message or nullptr.
const char* ParseLayout(const uint8_t* data, size_t size, BmpLayout& bmp) {
  if (size < kFileHeaderSize + 4) return kPictureDamaged;
  bmp.pixelOffset = ReadLe32(data + 10);
  const size_t headerSize = ReadLe32(data + 14);
  const uint8_t* h = data + kFileHeaderSize;
  // Only the 12-byte core header or a header of 40 bytes or more is accepted; sizes between these
  // are refused as unsupported.
  if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) return kPictureUnsupported;
  // Only the first 40 bytes of a longer header are read, so only those need to be present.
  if (size < kFileHeaderSize + std::min(headerSize, kInfoHeaderSize)) return kPictureDamaged;
  // The palette starts after the whole header, whatever its announced length.
  size_t paletteStart = kFileHeaderSize + headerSize;
  uint32_t colourCount = 0;
  if (headerSize == kCoreHeaderSize) {
    bmp.width = ReadLe16(h + 4);
    bmp.height = ReadLe16(h + 6);
    bmp.bits = static_cast<int>(ReadLe16(h + 10));
    bmp.paletteEntrySize = 3;
  } else {
    // Read as signed 32-bit so that a negative height, which marks a top-down picture, survives.
    bmp.width = static_cast<int32_t>(ReadLe32(h + 4));
    bmp.height = static_cast<int32_t>(ReadLe32(h + 8));
    bmp.bits = static_cast<int>(ReadLe16(h + 14));
    bmp.compression = ReadLe32(h + 16);
    colourCount = ReadLe32(h + 32);
  }
  if (bmp.height < 0) {
    bmp.topDown = true;
    bmp.height = -bmp.height;
  }
  if (bmp.width <= 0 || bmp.height <= 0) return kPictureDamaged;
  if (bmp.width > kMaxPictureWidth || bmp.height > kMaxPictureHeight) return kPictureTooLarge;

  const bool fields = bmp.compression == kBitFields || bmp.compression == kAlphaBitFields;
  if (bmp.compression != kUncompressed && !fields) return kPictureUnsupported;
  switch (bmp.bits) {
    case 1:
    case 4:
    case 8:
      if (fields) return kPictureUnsupported;
      break;
    case 16:
    case 32: {
      // These masks apply when the compression is not bit fields; for 32 bits they take blue,
      // green and red from the low three bytes and leave the top byte out.
      uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16-bit default: 5-5-5
      if (bmp.bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
      }
      if (fields) {
        // The masks follow a 40-byte header, or sit inside the longer headers.
        const size_t at = kFileHeaderSize + kInfoHeaderSize;
        if (size < at + 12) return kPictureDamaged;
        for (int i = 0; i < 3; ++i) masks[i] = ReadLe32(data + at + 4 * i);
      }
      bmp.red = Channel::FromMask(masks[0]);
      bmp.green = Channel::FromMask(masks[1]);
      bmp.blue = Channel::FromMask(masks[2]);
      break;
    }
    case 24:
      if (fields) return kPictureUnsupported;
      break;
    default:
      return kPictureUnsupported;
  }
  // A colour count of 0 means the full 2^bits entries, and a larger count is clamped to that, so 8
  // bits with 300 colours gives 256.
  if (bmp.bits <= 8) {
    const uint32_t most = 1u << bmp.bits;
    bmp.paletteCount = static_cast<int>(colourCount == 0 ? most : std::min(colourCount, most));
    if (size < paletteStart + static_cast<size_t>(bmp.paletteCount) * bmp.paletteEntrySize)
      return kPictureDamaged;
    bmp.palette = data + paletteStart;
  }
  // Each stored row is padded to a multiple of 4 bytes: 10 pixels at 24 bits give (240 + 31) / 32
  // * 4 = 32 bytes.
  bmp.rowBytes = static_cast<size_t>((bmp.width * bmp.bits + 31) / 32 * 4);
  // Counts the whole rows that fit after the pixel offset instead of multiplying height by
  // rowBytes, so no product can overflow.
  if (bmp.pixelOffset > size ||
      (size - bmp.pixelOffset) / bmp.rowBytes < static_cast<size_t>(bmp.height))
    return kPictureDamaged;
  return nullptr;
}

// Writes three bytes (blue, green, red) per pixel into d from one stored row s, whose length
// ParseLayout has already checked against the buffer.
void DecodeRow(const BmpLayout& bmp, const uint8_t* s, uint8_t* d) {
  const int width = static_cast<int>(bmp.width);
  switch (bmp.bits) {
    case 24:
      std::memcpy(d, s, static_cast<size_t>(width) * 3);
      return;
    case 32:
      // Plain 32-bit pixels are stored blue, green, red and a fourth byte; only the first three
      // are copied.
      if (bmp.compression == kUncompressed) {
        for (int x = 0; x < width; ++x, s += 4, d += 3) {
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
        }
        return;
      }
      for (int x = 0; x < width; ++x, s += 4, d += 3) {
        const uint32_t p = ReadLe32(s);
        d[0] = bmp.blue(p);
        d[1] = bmp.green(p);
        d[2] = bmp.red(p);
      }
      return;
    case 16:
      for (int x = 0; x < width; ++x, s += 2, d += 3) {
        const uint32_t p = ReadLe16(s);
        d[0] = bmp.blue(p);
        d[1] = bmp.green(p);
        d[2] = bmp.red(p);
      }
      return;
    default: {  // 1, 4 or 8 bits per pixel, most significant bits first
      const int perByte = 8 / bmp.bits;
      const int mask = (1 << bmp.bits) - 1;
      for (int x = 0; x < width; ++x, d += 3) {
        // Pixels are packed most significant bits first: at 4 bits, x = 3 reads the low nibble
        // (shift 0) of byte 1.
        const int shift = (perByte - 1 - x % perByte) * bmp.bits;
        const int index = (s[x / perByte] >> shift) & mask;
        // Indices past the palette's entries become black instead of reading past it.
        if (index >= bmp.paletteCount) {
          d[0] = d[1] = d[2] = 0;
          continue;
        }
        const uint8_t* entry = bmp.palette + index * bmp.paletteEntrySize;
        d[0] = entry[0];
        d[1] = entry[1];
        d[2] = entry[2];
      }
    }
  }
}

constexpr int kBmpBitsOut = 24;

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

}  // namespace

// On a header error only result.error is set; otherwise every row of result.bitmap is filled from
// the stored rows.
void codecs::DecodeBmp(const uint8_t* data, size_t size, PictureResult& result) {
  BmpLayout bmp;
  if (const char* error = ParseLayout(data, size, bmp)) {
    result.error = error;
    return;
  }
  try {
    result.bitmap = Bitmap(static_cast<int>(bmp.width), static_cast<int>(bmp.height));
  } catch (const std::bad_alloc&) {
    result.error = kPictureOutOfMemory;
    return;
  }
  const int height = static_cast<int>(bmp.height);
  for (int y = 0; y < height; ++y) {
    // A bottom-up file stores the picture's last row first, so row y comes from stored row height
    // - 1 - y.
    const int stored = bmp.topDown ? y : height - 1 - y;
    DecodeRow(bmp, data + bmp.pixelOffset + static_cast<size_t>(stored) * bmp.rowBytes,
              result.bitmap.row(y));
  }
}

// Returns an empty vector for an empty bitmap or when the output cannot be allocated.
std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  // Rows are rounded up to 4 bytes: width 10 gives 30 + 3 = 33, masked down to 32.
  const size_t rowBytes = (static_cast<size_t>(bitmap.width()) * 3 + 3) & ~size_t{3};
  const size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
  const size_t imageSize = rowBytes * static_cast<size_t>(bitmap.height());
  std::vector<uint8_t> out;
  try {
    // Zero filling leaves the reserved fields, the unset header fields and the row padding at 0.
    out.assign(pixelOffset + imageSize, 0);
  } catch (const std::bad_alloc&) {
    return {};
  }
  uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  PutLe32(p + 2, static_cast<uint32_t>(out.size()));
  PutLe32(p + 10, static_cast<uint32_t>(pixelOffset));
  uint8_t* h = p + kFileHeaderSize;
  PutLe32(h, kInfoHeaderSize);
  PutLe32(h + 4, static_cast<uint32_t>(bitmap.width()));
  PutLe32(h + 8, static_cast<uint32_t>(bitmap.height()));  // positive: bottom-up
  PutLe16(h + 12, 1);                                      // planes
  PutLe16(h + 14, kBmpBitsOut);
  PutLe32(h + 16, kUncompressed);
  PutLe32(h + 20, static_cast<uint32_t>(imageSize));
  // Bitmaps of 4 bytes per pixel lose their fourth byte; any other depth is copied as 3 bytes per
  // pixel.
  const int from = bitmap.bytesPerPixel();
  for (int y = 0; y < bitmap.height(); ++y) {
    const uint8_t* s = bitmap.row(y);
    uint8_t* d = p + pixelOffset + static_cast<size_t>(bitmap.height() - 1 - y) * rowBytes;
    if (from == 3) {
      std::memcpy(d, s, static_cast<size_t>(bitmap.width()) * 3);  // padding stays 0
      continue;
    }
    for (int x = 0; x < bitmap.width(); ++x, s += 4, d += 3) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
  return out;
}

}  // namespace velloria
