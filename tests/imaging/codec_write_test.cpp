// Encoders and file writing: round trips on sizes that exercise row padding, the header
// fields the program promises, and writes that fail without harming the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "codec_test_files.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

using codec_test::Gradient;
using codec_test::LoadBytes;

const int kSizes[][2] = {{1, 1}, {3, 2}, {5, 7}, {2, 5}, {7, 1}};

TEST(CodecWrite, BmpAndPngRoundTripsAreExact) {
  for (const auto& size : kSizes) {
    const Bitmap picture = Gradient(size[0], size[1]);
    const std::vector<uint8_t> bmp = EncodeBmp(picture);
    const std::vector<uint8_t> png = EncodePng(picture);
    const PictureResult fromBmp = ReadPictureMemory(bmp.data(), bmp.size(), PictureFormat::Bmp);
    const PictureResult fromPng = ReadPictureMemory(png.data(), png.size(), PictureFormat::Png);
    ASSERT_TRUE(fromBmp.ok() && fromPng.ok()) << fromBmp.error << fromPng.error;
    EXPECT_TRUE(fromBmp.bitmap == picture) << size[0] << "x" << size[1];
    EXPECT_TRUE(fromPng.bitmap == picture) << size[0] << "x" << size[1];
  }
}

TEST(CodecWrite, JpegRoundTripIsClose) {
  for (const auto& size : kSizes) {
    const Bitmap picture = Gradient(size[0], size[1]);
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture);
    const PictureResult back = ReadPictureMemory(jpeg.data(), jpeg.size(), PictureFormat::Jpeg);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_TRUE(back.bitmap.sameSize(picture));
    long total = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        for (int k = 0; k < 3; ++k)
          total += std::abs(back.bitmap.pixel(x, y)[k] - picture.pixel(x, y)[k]);
    const double mean = static_cast<double>(total) / (3.0 * picture.width() * picture.height());
    // The gradient steps up to 9 levels a pixel, so 4:2:0 chroma averaging costs a few
    // levels; a channel or row mix-up would cost tens.
    EXPECT_LT(mean, 5.0) << size[0] << "x" << size[1];
  }
  // Noise costs more bytes than the encoder's first guess, so its buffer has to grow.
  Bitmap noise(64, 64);
  uint32_t state = 12345;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64 * 3; ++x)
      noise.row(y)[x] = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  const std::vector<uint8_t> big = EncodeJpeg(noise);
  EXPECT_GT(big.size(), 64u * 64u);
  const PictureResult back = ReadPictureMemory(big.data(), big.size());
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.bitmap.width(), 64);

  // A 32-bit bitmap goes in through the same path, its alpha ignored.
  const Bitmap withAlpha = Gradient(5, 7, PixelFormat::Bgra32);
  Bitmap opaque = withAlpha;
  opaque.setFormat(PixelFormat::Bgr24);
  EXPECT_EQ(EncodeJpeg(withAlpha), EncodeJpeg(opaque));
  EXPECT_EQ(EncodeBmp(withAlpha), EncodeBmp(opaque));
}

// Our JPEG settings are cjpeg's defaults at quality 95: the same picture gives the same bytes.
TEST(CodecWrite, JpegMatchesCjpegByteForByte) {
  const Bitmap source = codec_test::ReadPnm(codec_test::DataPath("photo_source.ppm"));
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(EncodeJpeg(source, 95), LoadBytes(codec_test::DataPath("photo.jpg")));
}

TEST(CodecWrite, JpegDensityIsStampedInJfif) {
  struct Case {
    int dpi;
    int units;
    int density;
  };
  const Case cases[] = {{0, 0, 1}, {300, 1, 300}, {96, 1, 96}, {70000, 1, 65535}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(Gradient(3, 2), 95, c.dpi);
    ASSERT_GT(jpeg.size(), 18u);
    EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
    const PictureResult r = ReadPictureMemory(jpeg.data(), jpeg.size());
    ASSERT_TRUE(r.ok() && r.density) << c.dpi;
    EXPECT_EQ(r.density->units, c.units) << c.dpi;
    EXPECT_EQ(r.density->x, c.density) << c.dpi;
    EXPECT_EQ(r.density->y, c.density) << c.dpi;
  }
  // Lower quality gives a smaller file.
  const Bitmap picture = Gradient(64, 16);
  EXPECT_LT(EncodeJpeg(picture, 50).size(), EncodeJpeg(picture, 95).size());
}

// The PNG promise: 8-bit RGB, zlib level 3 (FLEVEL "fast" in the stream header); read
// back, every alpha is 255 unless written with its alpha.
TEST(CodecWrite, PngIsRgbLevelThree) {
  const Bitmap picture = Gradient(5, 3, PixelFormat::Bgra32);
  const std::vector<uint8_t> png = EncodePng(picture);
  ASSERT_GT(png.size(), 45u);
  EXPECT_EQ(png[24], 8);  // bit depth
  EXPECT_EQ(png[25], 2);  // colour type RGB
  const size_t idat = std::string(png.begin(), png.end()).find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  EXPECT_EQ(png[idat + 5] >> 6, 1) << "zlib level 2..5";

  const PictureResult opaque = ReadPngWithAlpha(png.data(), png.size());
  ASSERT_TRUE(opaque.ok());
  Bitmap expected = picture;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) expected.pixel(x, y)[3] = 255;
  EXPECT_TRUE(opaque.bitmap == expected);

  const std::vector<uint8_t> withAlpha = EncodePngWithAlpha(picture);
  const PictureResult kept = ReadPngWithAlpha(withAlpha.data(), withAlpha.size());
  ASSERT_TRUE(kept.ok());
  EXPECT_TRUE(kept.bitmap == picture);
}

TEST(CodecWrite, BmpLayoutIsBottomUpWithPaddedRows) {
  Bitmap picture(3, 2);
  picture.setColour(0, 0, RgbColour(1, 2, 3));  // top-left
  picture.setColour(2, 1, RgbColour(7, 8, 9));  // bottom-right
  const std::vector<uint8_t> bmp = EncodeBmp(picture);
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  EXPECT_EQ(bmp[10], 54);  // pixel offset
  EXPECT_EQ(bmp[14], 40);  // header size
  EXPECT_EQ(bmp[28], 24);  // bits per pixel
  const uint8_t bottomRight[] = {9, 8, 7};
  const uint8_t topLeft[] = {3, 2, 1};
  EXPECT_EQ(std::memcmp(&bmp[54 + 6], bottomRight, 3), 0);  // first stored row is the bottom
  EXPECT_EQ(std::memcmp(&bmp[54 + 12], topLeft, 3), 0);
  EXPECT_EQ(bmp[54 + 9] | bmp[54 + 10] | bmp[54 + 11], 0);  // padding
  EXPECT_TRUE(EncodeBmp(Bitmap()).empty());
}

size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(CodecWrite, WritePictureFileByFormatAndExtension) {
  const std::string folder = codec_test::ScratchFolder("write");
  const Bitmap picture = Gradient(5, 7);
  std::filesystem::create_directory(folder + "/folder.png");
  struct Case {
    const char* name;
    PictureFormat format;
    PictureFormat read;
  };
  const Case cases[] = {{"a.bmp", PictureFormat::Unknown, PictureFormat::Bmp},
                        {"b.PNG", PictureFormat::Unknown, PictureFormat::Png},
                        {"c.jpeg", PictureFormat::Unknown, PictureFormat::Jpeg},
                        {"d.out", PictureFormat::Bmp, PictureFormat::Bmp}};
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(WritePictureFile(folder + "/" + c.name, picture, c.format, 150, &error))
        << c.name << ": " << error;
    const PictureResult r = ReadPictureFile(folder + "/" + c.name);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
    EXPECT_EQ(r.format, c.read) << c.name;
    if (c.read != PictureFormat::Jpeg)
      EXPECT_TRUE(r.bitmap == picture) << c.name;
    else
      EXPECT_EQ(r.density->x, 150);
  }
  EXPECT_EQ(FilesIn(folder), 5u);  // no temporary file left behind

  struct Failure {
    std::string path;
    const Bitmap* bitmap;
    std::string error;
  };
  const Bitmap none;
  const Failure failures[] = {
      {folder + "/missing/x.png", &picture, "The folder does not exist."},
      {folder + "/folder.png", &picture, "The name belongs to a folder."},
      {folder + "/x.gif", &picture, "GIF pictures can be read but not written."},
      {folder + "/x.tif", &picture, "Unsupported picture format."},
      {folder + "/x.png", &none, "There is no picture to write."}};
  for (const Failure& f : failures) {
    std::string error;
    EXPECT_FALSE(WritePictureFile(f.path, *f.bitmap, PictureFormat::Unknown, 0, &error)) << f.path;
    EXPECT_EQ(error, f.error) << f.path;
  }
  EXPECT_EQ(FilesIn(folder), 5u);
}

// A write cut short (here by a file-size limit, as a full disk would) reports the reason,
// keeps the old file as it was and leaves no temporary file.
TEST(CodecWrite, FailedWriteKeepsOldFile) {
  const std::string folder = codec_test::ScratchFolder("failed_write");
  const std::string path = folder + "/keep.bmp";
  ASSERT_TRUE(WritePictureFile(path, Gradient(3, 2), PictureFormat::Bmp));
  const std::vector<uint8_t> before = LoadBytes(path);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 200;  // bytes: far less than the picture below
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = WritePictureFile(path, Gradient(60, 40), PictureFormat::Bmp, 0, &error);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  EXPECT_EQ(error, "The file is too large to be written here.");
  EXPECT_EQ(LoadBytes(path), before);
  EXPECT_EQ(FilesIn(folder), 1u);
}

}  // namespace
}  // namespace velloria
