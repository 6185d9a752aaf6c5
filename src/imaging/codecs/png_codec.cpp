// PNG through libpng. Errors leave libpng by its longjmp; warnings are silent. Every
// colour type comes out as 8-bit BGR or BGRA: palettes and grey are expanded, 16-bit
// samples are scaled to 8 bits with rounding (libpng's png_set_scale_16), and a tRNS
// chunk becomes alpha. Gamma chunks are not applied.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "imaging/codecs/codec_internal.h"

namespace velloria {
namespace {

[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

constexpr png_uint_32 kPngLargestSide = 0x7FFFFFFF;  // 2^31 - 1, the format's own limit
// The most an ancillary chunk of a small file may unpack to (text, colour profile).
constexpr size_t kLargestPngChunkUnpacked = size_t{32} << 20;

// True when a chunk before the picture data states a length the file does not hold.
// libpng allocates (and clears) a chunk's stated length before it reads the chunk, so a
// few bytes claiming a gigabyte would cost a gigabyte and many seconds before the file is
// found short; such a file cannot be read anyway.
bool ClaimsMoreThanItHolds(const uint8_t* data, size_t size) {
  size_t at = 8;  // after the signature
  while (at + 8 <= size) {
    const uint32_t length = static_cast<uint32_t>(data[at]) << 24 | data[at + 1] << 16 |
                            data[at + 2] << 8 | data[at + 3];
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return false;
    if (length > size - at - 8 || size - at - 8 - length < 4) return true;  // data and CRC
    at += 12 + length;
  }
  return false;
}

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (source->size - source->position < count) png_error(png, "truncated");
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

// One row of BGRA laid onto white into a BGR row.
void FlattenRow(const uint8_t* bgra, int width, uint8_t* bgr) {
  for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    bgr[0] = codecs::OntoWhite(bgra[0], bgra[3]);
    bgr[1] = codecs::OntoWhite(bgra[1], bgra[3]);
    bgr[2] = codecs::OntoWhite(bgra[2], bgra[3]);
  }
}

void FlattenOntoWhite(const Bitmap& bgra, Bitmap& bgr) {
  bgr = Bitmap(bgra.width(), bgra.height());
  for (int y = 0; y < bgra.height(); ++y) FlattenRow(bgra.row(y), bgra.width(), bgr.row(y));
}

// Decodes into `out`: 32-bit when `format` asks for it or an interlaced PNG has alpha
// (the caller then flattens it), else 24-bit, with the alpha of a non-interlaced PNG laid
// onto white row by row. Returns the error message or nullptr. No C++ object with a
// destructor is alive across a libpng call after setjmp, so the longjmp skips none.
const char* DecodeInto(const uint8_t* data, size_t size, PixelFormat format, Bitmap& out) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (!png) return kPictureOutOfMemory;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return kPictureOutOfMemory;
  }
  MemorySource source{data, size, 0};
  png_bytep volatile staging = nullptr;  // one BGRA row when flattening row by row
  if (setjmp(png_jmpbuf(png))) {
    png_free(png, staging);
    png_destroy_read_struct(&png, &info, nullptr);
    return kPictureDamaged;
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  // Let libpng accept any size the format allows, so an oversized picture is refused
  // below with the limits' own message rather than as damaged.
  png_set_user_limits(png, kPngLargestSide, kPngLargestSide);
  // What a compressed text or colour profile may unpack to.
  png_set_chunk_malloc_max(png, std::max(size, kLargestPngChunkUnpacked));
  if (ClaimsMoreThanItHolds(data, size)) png_error(png, "a chunk is longer than the file");
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > static_cast<png_uint_32>(kMaxPictureWidth) ||
      height > static_cast<png_uint_32>(kMaxPictureHeight)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kPictureTooLarge;
  }
  const int colourType = png_get_color_type(png, info);
  const bool hasAlpha =
      (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool wantAlpha = format == PixelFormat::Bgra32;
  png_set_expand(png);  // palette -> RGB, grey below 8 bits -> 8 bits, tRNS -> alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (wantAlpha && !hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const bool flattenRows = hasAlpha && !wantAlpha && passes == 1;
  const bool fourChannels = hasAlpha || wantAlpha;
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * (fourChannels ? 4 : 3))
    png_error(png, "unexpected row layout");
  try {
    out = Bitmap(static_cast<int>(width), static_cast<int>(height),
                 fourChannels && !flattenRows ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
  } catch (const std::bad_alloc&) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kPictureOutOfMemory;
  }
  if (flattenRows) {
    staging = static_cast<png_bytep>(png_malloc(png, static_cast<size_t>(width) * 4));
    for (int y = 0; y < static_cast<int>(height); ++y) {
      png_read_row(png, staging, nullptr);
      FlattenRow(staging, static_cast<int>(width), out.row(y));
    }
    png_free(png, staging);
    staging = nullptr;
  } else {
    for (int pass = 0; pass < passes; ++pass)
      for (int y = 0; y < static_cast<int>(height); ++y) png_read_row(png, out.row(y), nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return nullptr;
}

struct MemorySink {
  std::vector<uint8_t>* bytes;
};

void WriteToMemory(png_structp png, png_bytep data, size_t count) {
  auto* sink = static_cast<MemorySink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

// The zlib level the program writes PNGs with: fast, and still well compressed.
constexpr int kPngCompressionLevel = 3;

// Writes 8-bit RGBA rows with the bitmap's alpha, or with `keepAlpha` false 8-bit RGB rows
// (an opaque picture needs no alpha channel: a quarter fewer bytes). `staging` is one
// BGRA row, allocated by the caller so no C++ allocation happens after setjmp.
bool EncodeInto(const Bitmap& bitmap, bool keepAlpha, std::vector<uint8_t>& staging,
                std::vector<uint8_t>& bytes) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  MemorySink sink{&bytes};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
               static_cast<png_uint_32>(bitmap.height()), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kPngCompressionLevel);
  png_set_bgr(png);  // rows are handed over in the bitmap's BGRA order
  png_write_info(png, info);
  const int from = bitmap.bytesPerPixel();
  const int to = keepAlpha ? 4 : 3;
  const bool direct = from == to;
  for (int y = 0; y < bitmap.height(); ++y) {
    if (direct) {
      png_write_row(png, bitmap.row(y));
      continue;
    }
    const uint8_t* s = bitmap.row(y);
    uint8_t* d = staging.data();
    for (int x = 0; x < bitmap.width(); ++x, s += from, d += to) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      if (to == 4) d[3] = 255;  // a 24-bit bitmap written with alpha is opaque
    }
    png_write_row(png, staging.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<uint8_t> Encode(const Bitmap& bitmap, bool keepAlpha) {
  if (bitmap.empty()) return {};
  std::vector<uint8_t> bytes;
  try {
    std::vector<uint8_t> staging(static_cast<size_t>(bitmap.width()) * 4);
    bytes.reserve(bitmap.byteSize() / 2);
    if (!EncodeInto(bitmap, keepAlpha, staging, bytes)) bytes.clear();
  } catch (const std::bad_alloc&) {
    bytes.clear();
  }
  return bytes;
}

}  // namespace

void codecs::DecodePng(const uint8_t* data, size_t size, PixelFormat format,
                       PictureResult& result) {
  Bitmap decoded;
  if (const char* error = DecodeInto(data, size, format, decoded)) {
    result.error = error;
    return;
  }
  if (format == PixelFormat::Bgr24 && decoded.format() == PixelFormat::Bgra32) {
    try {
      FlattenOntoWhite(decoded, result.bitmap);
    } catch (const std::bad_alloc&) {
      result.error = kPictureOutOfMemory;
    }
    return;
  }
  result.bitmap = std::move(decoded);
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) { return Encode(bitmap, false); }
std::vector<uint8_t> EncodePngWithAlpha(const Bitmap& bitmap) { return Encode(bitmap, true); }

}  // namespace velloria
