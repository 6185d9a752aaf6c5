// Helpers shared by the codec tests: fixture paths, whole-file reads, PNM references
// (written by djpeg) and small hand-made pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria::codec_test {

inline std::string DataPath(const std::string& name) {
  return std::string(VELLORIA_TEST_DATA) + "/" + name;
}

inline std::vector<uint8_t> LoadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A binary PGM (P5) or PPM (P6) with maxval 255, as djpeg writes them; grey is copied
// to all three channels. Empty bitmap when the file is not such a PNM.
inline Bitmap ReadPnm(const std::string& path) {
  const std::vector<uint8_t> bytes = LoadBytes(path);
  std::istringstream header(std::string(bytes.begin(), bytes.end()));
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  header >> magic >> width >> height >> maxval;
  const size_t start = static_cast<size_t>(header.tellg()) + 1;  // one whitespace byte
  const int channels = magic == "P6" ? 3 : (magic == "P5" ? 1 : 0);
  if (channels == 0 || maxval != 255 ||
      bytes.size() < start + static_cast<size_t>(width) * height * channels)
    return Bitmap();
  Bitmap b(width, height);
  const uint8_t* s = bytes.data() + start;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, s += channels) {
      uint8_t* d = b.pixel(x, y);
      d[2] = s[0];
      d[1] = s[channels == 3 ? 1 : 0];
      d[0] = s[channels == 3 ? 2 : 0];
    }
  return b;
}

// A picture whose every pixel differs from its neighbours: smooth enough for JPEG,
// and any row or channel mix-up shows.
inline Bitmap Gradient(int width, int height, PixelFormat format = PixelFormat::Bgr24) {
  Bitmap b(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = b.pixel(x, y);
      p[0] = static_cast<uint8_t>(40 + 9 * x + 3 * y);   // blue
      p[1] = static_cast<uint8_t>(90 + 5 * y + 2 * x);   // green
      p[2] = static_cast<uint8_t>(200 - 7 * x - 4 * y);  // red
      if (format == PixelFormat::Bgra32) p[3] = static_cast<uint8_t>(255 - 30 * x - 11 * y);
    }
  return b;
}

// A fresh empty folder under the build tree for tests that write files.
inline std::string ScratchFolder(const std::string& name) {
  const std::string folder = std::string(VELLORIA_BINARY_DIR) + "/codec_scratch_" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace velloria::codec_test
