// The resolution stamp of JPEG files: read from and patched into the JFIF header found
// among the first 50 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "codec_test_files.h"
#include "imaging/codecs/jpeg_dpi.h"

namespace velloria {
namespace {

using codec_test::DataPath;
using codec_test::LoadBytes;

TEST(JpegDpi, ReadFromFiles) {
  struct Case {
    const char* file;
    int dpi;
  };
  const Case cases[] = {{"jfif_96dpi.jpg", 96},
                        {"jfif_5000dpi.jpg", 2400},       // clamped
                        {"jfif_ratio_only.jpg", 300},     // density 1, below 72
                        {"adobe_cmyk_no_jfif.jpg", 300},  // no JFIF header
                        {"empty.jpg", 300},
                        {"no such file.jpg", 300}};
  for (const Case& c : cases) EXPECT_EQ(ReadJpegDpi(DataPath(c.file)), c.dpi) << c.file;
}

// A header with "JFIF\0" at `at` and the given horizontal and vertical densities.
std::vector<uint8_t> HeaderWithJfifAt(size_t at, int horizontal, int vertical = 1) {
  std::vector<uint8_t> bytes(at + 14, 0xAA);
  std::memcpy(&bytes[at], "JFIF\0\1\1", 7);
  bytes[at + 7] = 2;  // dots per centimetre: the unit does not change the reading
  bytes[at + 8] = static_cast<uint8_t>(horizontal >> 8);
  bytes[at + 9] = static_cast<uint8_t>(horizontal);
  bytes[at + 10] = static_cast<uint8_t>(vertical >> 8);
  bytes[at + 11] = static_cast<uint8_t>(vertical);
  return bytes;
}

TEST(JpegDpi, DensityRulesAndSearchWindow) {
  struct Case {
    size_t at;
    int density;
    int dpi;
  };
  const Case cases[] = {{6, 0, 300},     {6, 71, 300},     {6, 72, 72},    {6, 2400, 2400},
                        {6, 2401, 2400}, {6, 65535, 2400}, {45, 600, 600},  // density past byte 50
                        {46, 600, 300}};  // marker's last byte outside the first 50
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = HeaderWithJfifAt(c.at, c.density, 9999);
    EXPECT_EQ(ReadJpegDpi(bytes.data(), bytes.size()), c.dpi) << c.at << " " << c.density;
  }
  // Cut off before the density: nothing to read.
  const std::vector<uint8_t> cut = HeaderWithJfifAt(6, 600);
  EXPECT_EQ(ReadJpegDpi(cut.data(), 6 + 9), 300);
}

TEST(JpegDpi, WritePatchesUnitsAndBothDensities) {
  const std::string folder = codec_test::ScratchFolder("dpi");
  const std::string path = folder + "/stamp.jpg";
  std::filesystem::copy_file(DataPath("jfif_ratio_only.jpg"), path);
  const std::vector<uint8_t> before = LoadBytes(path);
  ASSERT_TRUE(WriteJpegDpi(path, 600));
  std::vector<uint8_t> expected = before;
  const uint8_t stamp[] = {1, 600 >> 8, 600 & 0xFF, 600 >> 8, 600 & 0xFF};
  std::memcpy(&expected[6 + 7], stamp, sizeof stamp);  // "JFIF" starts at byte 6
  EXPECT_EQ(LoadBytes(path), expected);
  EXPECT_EQ(ReadJpegDpi(path), 600);

  // Without a JFIF header the file stays as it is.
  const std::string adobe = folder + "/adobe.jpg";
  std::filesystem::copy_file(DataPath("adobe_cmyk_no_jfif.jpg"), adobe);
  EXPECT_FALSE(WriteJpegDpi(adobe, 600));
  EXPECT_EQ(LoadBytes(adobe), LoadBytes(DataPath("adobe_cmyk_no_jfif.jpg")));
  EXPECT_FALSE(WriteJpegDpi(folder + "/missing.jpg", 600));
  EXPECT_FALSE(std::filesystem::exists(folder + "/missing.jpg"));

  // In memory: a zero density reads as the default.
  std::vector<uint8_t> bytes = before;
  ASSERT_TRUE(WriteJpegDpi(bytes.data(), bytes.size(), 0));
  EXPECT_EQ(ReadJpegDpi(bytes.data(), bytes.size()), 300);
}

}  // namespace
}  // namespace velloria
