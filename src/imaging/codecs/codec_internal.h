// The per-format decoders and encoders behind picture_io.h. Each decoder checks the size
// its header announces against the picture limits before it allocates pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/codecs/picture_io.h"

namespace velloria::codecs {

// Each fills result.bitmap (and result.density for JPEG) or sets result.error.
void DecodeJpeg(const uint8_t* data, size_t size, PictureResult& result);
// `format` Bgr24 lays transparent pixels onto white; Bgra32 keeps straight alpha.
void DecodePng(const uint8_t* data, size_t size, PixelFormat format, PictureResult& result);
void DecodeBmp(const uint8_t* data, size_t size, PictureResult& result);
void DecodeGif(const uint8_t* data, size_t size, PictureResult& result);

// A pixel of colour c and alpha a laid onto white, per channel (the division truncates).
constexpr uint8_t OntoWhite(int c, int a) {
  return static_cast<uint8_t>((a * c + (255 - a) * 255) / 255);
}

// Reads little- and big-endian integers from a byte buffer the caller has bounds-checked.
inline uint32_t ReadLe16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint32_t ReadBe16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

}  // namespace velloria::codecs
