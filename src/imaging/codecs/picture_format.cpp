/*
 * Tells picture formats apart by a path's extension or by a buffer's first bytes, and names them
 * for messages; the three functions share no state.
 */
#include "imaging/codecs/picture_format.h"

#include <cctype>
#include <cstring>

namespace velloria {

PictureFormat FormatFromExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A dot followed by a slash belongs to a folder name, so "shots.v2/scan" has no extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
    return PictureFormat::Unknown;
  std::string ext = path.substr(dot);
  // The unsigned char cast keeps tolower defined for bytes above 127; ".JPEG" becomes ".jpeg".
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
  if (ext == ".png") return PictureFormat::Png;
  if (ext == ".bmp") return PictureFormat::Bmp;
  if (ext == ".gif") return PictureFormat::Gif;
  return PictureFormat::Unknown;
}

PictureFormat SniffFormat(const uint8_t* data, size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureFormat::Bmp;
  if (size >= 3 && std::memcmp(data, "GIF", 3) == 0) return PictureFormat::Gif;
  // Byte 0 is not compared, but four bytes are needed to reach byte 3.
  if (size >= 4 && std::memcmp(data + 1, "PNG", 3) == 0) return PictureFormat::Png;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

const char* FormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return "JPEG";
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Bmp:
      return "BMP";
    case PictureFormat::Gif:
      return "GIF";
    case PictureFormat::Unknown:
      break;
  }
  // Reached for Unknown and for any value outside the enum.
  return "unknown";
}

}  // namespace velloria
