// The picture formats the program reads and writes, told apart by file name or by content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velloria {

enum class PictureFormat { Unknown, Jpeg, Png, Bmp, Gif };

// The format a file name announces: its lowered extension ".jpg"/".jpeg", ".png", ".bmp"
// or ".gif"; anything else is Unknown.
PictureFormat FormatFromExtension(const std::string& path);

// The format the content announces, from its first bytes: "BM" -> BMP, "GIF" -> GIF,
// "PNG" in bytes 1..3 -> PNG, 0xFF 0xD8 -> JPEG; anything else (or too few bytes) is Unknown.
PictureFormat SniffFormat(const uint8_t* data, size_t size);

// "JPEG", "PNG", "BMP", "GIF" or "unknown", for messages.
const char* FormatName(PictureFormat format);

}  // namespace velloria
