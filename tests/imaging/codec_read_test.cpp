// Reading pictures written by other tools (ImageMagick, cjpeg), checked against values
// worked out by hand or against djpeg's own decode.
#include <gtest/gtest.h>

#include <cstring>

#include "codec_test_files.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

using codec_test::DataPath;
using codec_test::LoadBytes;
using codec_test::ReadPnm;

// Rows of red, green, blue triples, top row first.
Bitmap FromRgbRows(int width, int height, const std::vector<int>& rgb) {
  // The bitmap gets the default pixel format, which the tests below compare against Bgr24 decoder
  // output.
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Triples are read in row order, so `rgb` must hold 3 * width * height values. For example,
      // in a 4-wide picture the pixel (1,1) starts at index 3 * (1 * 4 + 1) = 15.
      const int* c = &rgb[static_cast<size_t>(3 * (y * width + x))];
      b.setColour(x, y, RgbColour(c[0], c[1], c[2]));
    }
  return b;
}

// Extensions are matched without regard to case, and only the last extension of the final path
// part counts. A bare "jpg", a ".png" folder or a trailing ".txt" all give Unknown. Content
// sniffing needs the whole signature prefix, so a short or partial prefix, an empty buffer or
// plain text is Unknown.
TEST(CodecFormat, ExtensionsAndContent) {
  struct NameCase {
    const char* path;
    PictureFormat format;
  };
  const NameCase names[] = {
      {"a.jpg", PictureFormat::Jpeg},       {"A.JPEG", PictureFormat::Jpeg},
      {"dir/b.Png", PictureFormat::Png},    {"c.bmp", PictureFormat::Bmp},
      {"d.GIF", PictureFormat::Gif},        {"e.tif", PictureFormat::Unknown},
      {"jpg", PictureFormat::Unknown},      {"some.png/file", PictureFormat::Unknown},
      {"f.jpg.txt", PictureFormat::Unknown}};
  for (const NameCase& c : names) EXPECT_EQ(FormatFromExtension(c.path), c.format) << c.path;

  struct ContentCase {
    std::vector<uint8_t> bytes;
    PictureFormat format;
  };
  const ContentCase contents[] = {{{'B', 'M'}, PictureFormat::Bmp},
                                  {{'G', 'I', 'F', '8'}, PictureFormat::Gif},
                                  {{0x89, 'P', 'N', 'G', 0x0D}, PictureFormat::Png},
                                  {{0xFF, 0xD8}, PictureFormat::Jpeg},
                                  {{0xFF}, PictureFormat::Unknown},
                                  {{'P', 'N', 'G'}, PictureFormat::Unknown},
                                  {{'G', 'I'}, PictureFormat::Unknown},
                                  {{}, PictureFormat::Unknown},
                                  {{'h', 'e', 'l', 'l', 'o'}, PictureFormat::Unknown}};
  // Only the size goes into the failure message, because the byte vector itself cannot be
  // streamed.
  for (const ContentCase& c : contents)
    EXPECT_EQ(SniffFormat(c.bytes.data(), c.bytes.size()), c.format) << c.bytes.size();
}

// The decode must match djpeg exactly, pixel for pixel. The progressive file shares the reference
// of the baseline one. The grey JPEG is compared with a PGM whose grey ReadPnm copies to all three
// channels.
TEST(CodecRead, JpegMatchesDjpegDecode) {
  struct Case {
    const char* file;
    const char* reference;
  };
  const Case cases[] = {{"photo.jpg", "photo_djpeg.ppm"},
                        {"photo_progressive.jpg", "photo_djpeg.ppm"},  // same coefficients
                        {"grey.jpg", "grey_djpeg.pgm"}};
  for (const Case& c : cases) {
    const PictureResult r = ReadPictureFile(DataPath(c.file));
    ASSERT_TRUE(r.ok()) << c.file << ": " << r.error;
    EXPECT_EQ(r.format, PictureFormat::Jpeg);
    EXPECT_EQ(r.bitmap.format(), PixelFormat::Bgr24);
    const Bitmap expected = ReadPnm(DataPath(c.reference));
    ASSERT_FALSE(expected.empty()) << c.reference;
    EXPECT_TRUE(r.bitmap == expected) << c.file;
  }
}

// Units 1 means dots per inch. cjpeg's default header carries units 0 with a 1:1 aspect ratio, and
// that is reported as is rather than turned into a resolution.
TEST(CodecRead, JpegDensityAndCmyk) {
  const PictureResult dpi96 = ReadPictureFile(DataPath("jfif_96dpi.jpg"));
  ASSERT_TRUE(dpi96.ok()) << dpi96.error;
  ASSERT_TRUE(dpi96.density.has_value());
  EXPECT_EQ(dpi96.density->units, 1);
  EXPECT_EQ(dpi96.density->x, 96);
  EXPECT_EQ(dpi96.density->y, 96);

  const PictureResult aspect = ReadPictureFile(DataPath("photo.jpg"));  // cjpeg: 1:1, no unit
  ASSERT_TRUE(aspect.density.has_value());
  EXPECT_EQ(aspect.density->units, 0);
  EXPECT_EQ(aspect.density->x, 1);

  // An inverted Adobe CMYK file of rgb(200,100,50), without JFIF header.
  const PictureResult cmyk = ReadPictureFile(DataPath("adobe_cmyk_no_jfif.jpg"));
  ASSERT_TRUE(cmyk.ok()) << cmyk.error;
  // With no JFIF header there is no density at all, not a default one. The colours only need to be
  // within 3 of the target, since the CMYK round trip is lossy.
  EXPECT_FALSE(cmyk.density.has_value());
  ASSERT_EQ(cmyk.bitmap.width(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const ColourValue c = cmyk.bitmap.colourAt(x, y);
      EXPECT_NEAR(RedOf(c), 200, 3);
      EXPECT_NEAR(GreenOf(c), 100, 3);
      EXPECT_NEAR(BlueOf(c), 50, 3);
    }
}

// out = (a*c + (255-a)*255) / 255, truncated, worked out per channel.
TEST(CodecRead, PngAlphaIsLaidOntoWhite) {
  // clang-format off
  const Bitmap expected = FromRgbRows(4, 2, {
      194, 155, 255,  255, 255, 255,  10, 20, 30,     254, 254, 255,  // (0,128,255,a=1): 254.5 -> 254
      200, 100, 50,   227, 177, 152,  255, 255, 255,  1, 1, 1});
  // clang-format on
  for (const char* file : {"alpha_rgba.png", "alpha_rgba_interlaced.png"}) {
    // Both files must give the same expected rows, so Adam7 deinterlacing is checked against the
    // plain layout.
    const PictureResult r = ReadPictureFile(DataPath(file));
    ASSERT_TRUE(r.ok()) << file << ": " << r.error;
    EXPECT_EQ(r.bitmap.format(), PixelFormat::Bgr24);
    EXPECT_TRUE(r.bitmap == expected) << file;
  }
}

TEST(CodecRead, PngPaletteAndSixteenBitGrey) {
  // ImageMagick reduced the palette file to on/off transparency.
  const PictureResult palette = ReadPictureFile(DataPath("palette_binary_alpha.png"));
  // Fully transparent palette entries come out white, and opaque ones keep their colour.
  ASSERT_TRUE(palette.ok()) << palette.error;
  // clang-format off
  EXPECT_TRUE(palette.bitmap == FromRgbRows(4, 2, {
      255, 255, 255,  255, 255, 255,  10, 20, 30,     255, 255, 255,
      200, 100, 50,   200, 100, 50,   255, 255, 255,  0, 0, 0}));
  // clang-format on
  // 16-bit samples are scaled with rounding: 1000 -> 3.89 -> 4, 40000 -> 155.6 -> 156.
  const PictureResult grey = ReadPictureFile(DataPath("grey16.png"));
  ASSERT_TRUE(grey.ok()) << grey.error;
  // clang-format off
  EXPECT_TRUE(grey.bitmap == FromRgbRows(3, 2, {
      0, 0, 0,        4, 4, 4,        100, 100, 100,
      255, 255, 255,  128, 128, 128,  156, 156, 156}));
  // clang-format on
}

TEST(CodecRead, PngWithAlphaKeepsStraightAlpha) {
  // Nothing is blended here. Pixel 3 keeps (255,128,0) with alpha 1, where the opaque read above
  // gives (254,254,255) for it.
  const PictureResult r = ReadPngWithAlpha(DataPath("alpha_rgba.png"));
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.bitmap.format(), PixelFormat::Bgra32);
  const int bgra[8][4] = {{255, 0, 100, 100}, {30, 20, 10, 0},     {30, 20, 10, 255},
                          {255, 128, 0, 1},   {50, 100, 200, 255}, {50, 100, 200, 128},
                          {255, 255, 255, 0}, {0, 0, 0, 254}};
  // Entry i is pixel (i % 4, i / 4) of the 4x2 picture, with channels in B, G, R, A order.
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.bitmap.pixel(i % 4, i / 4)[k], bgra[i][k]) << i;

  // A PNG without alpha comes back opaque; other formats are refused.
  const PictureResult grey = ReadPngWithAlpha(DataPath("grey16.png"));
  ASSERT_TRUE(grey.ok());
  // An alpha channel is added and set to 255 for a PNG that has none.
  EXPECT_EQ(grey.bitmap.pixel(1, 0)[3], 255);
  // The refusal comes from sniffing the content against the PNG that this reader expects.
  EXPECT_EQ(ReadPngWithAlpha(DataPath("photo.jpg")).error,
            "The file name says PNG, but the file holds a JPEG picture.");
}

TEST(CodecRead, GifFirstFrameWithTransparencyOnWhite) {
  // Only the first frame is read. Pixels using the transparent index are laid onto white like the
  // PNG alpha.
  const PictureResult r = ReadPictureFile(DataPath("palette_transparent.gif"));
  ASSERT_TRUE(r.ok()) << r.error;
  // clang-format off
  EXPECT_TRUE(r.bitmap == FromRgbRows(3, 3, {
      255, 0, 0,      0, 255, 0,      0, 0, 255,
      255, 255, 255,  10, 20, 30,     255, 255, 255,  // index 6 (black) is transparent
      250, 240, 230,  255, 255, 255,  1, 2, 3}));
  // clang-format on

  const PictureResult rows = ReadPictureFile(DataPath("interlaced_rows.gif"));
  ASSERT_TRUE(rows.ok()) << rows.error;
  ASSERT_EQ(rows.bitmap.height(), 10);
  // Row y must be grey 20 * y, so rows placed by the wrong interlace pass show as a wrong grey at
  // that row.
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(rows.bitmap.colourAt(0, y), RgbColour(20 * y, 20 * y, 20 * y));
}

TEST(CodecRead, BmpVariants) {
  // clang-format off
  const Bitmap expected = FromRgbRows(3, 2, {255, 0, 0,    0, 255, 0,     0, 0, 255,
                                             10, 20, 30,   200, 100, 50,  255, 255, 255});
  // clang-format on
  for (const char* file : {"rgb24.bmp", "rgb32_bitfields.bmp", "palette4.bmp", "os2_rgb24.bmp"}) {
    // A plain 24-bit file, 32-bit bit fields, a 4-bit palette and an OS/2 header must all decode
    // to the same picture.
    const PictureResult r = ReadPictureFile(DataPath(file));
    ASSERT_TRUE(r.ok()) << file << ": " << r.error;
    EXPECT_TRUE(r.bitmap == expected) << file;
  }
  // 5-6-5 bit fields, stored (1,4,3), (24,24,6) in the bottom row: v*255/max, rounded.
  const PictureResult rgb565 = ReadPictureFile(DataPath("rgb565.bmp"));
  // Red and blue have 5 bits (max 31) and green has 6 bits (max 63). So 1 -> 8.2 -> 8, 4 -> 16.2
  // -> 16, 3 -> 24.7 -> 25, 24 -> 197.4 -> 197, 24 -> 97.1 -> 97 and 6 -> 49.4 -> 49.
  ASSERT_TRUE(rgb565.ok()) << rgb565.error;
  // clang-format off
  EXPECT_TRUE(rgb565.bitmap == FromRgbRows(3, 2, {255, 0, 0,   0, 255, 0,    0, 0, 255,
                                                  8, 16, 25,   197, 97, 49,  255, 255, 255}));
  // clang-format on

  // The same rows stored top-down (negative height) read the same.
  std::vector<uint8_t> bytes = LoadBytes(DataPath("rgb24.bmp"));
  // Pixel data starts after the 14-byte file header and the 40-byte info header. A row is 3 pixels
  // of 3 bytes, 9 bytes padded up to a multiple of 4, which gives 12.
  const size_t offset = 54, rowBytes = 12;
  std::vector<uint8_t> flipped(bytes);
  std::memcpy(&flipped[offset], &bytes[offset + rowBytes], rowBytes);
  std::memcpy(&flipped[offset + rowBytes], &bytes[offset], rowBytes);
  const int32_t negative = -2;
  // Offset 22 holds the height field. Swapping the two rows and storing -2 there describes the
  // same picture stored top-down.
  std::memcpy(&flipped[22], &negative, 4);
  const PictureResult topDown = ReadPictureMemory(flipped.data(), flipped.size());
  ASSERT_TRUE(topDown.ok()) << topDown.error;
  EXPECT_TRUE(topDown.bitmap == expected);
}

// Each failure must give its fixed message and an empty bitmap. DataPath("") names the data folder
// itself, hence the folder message.
TEST(CodecRead, FailuresGiveMessages) {
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {DataPath("empty.jpg"), "The file is empty."},
      {DataPath("photo_truncated_half.jpg"), "The picture is damaged or truncated."},
      {DataPath("jpeg_named.png"), "The file name says PNG, but the file holds a JPEG picture."},
      {DataPath("photo_djpeg.ppm"), "Unsupported picture format."},
      {DataPath("no such file.jpg"), "The file does not exist."},
      {DataPath(""), "The name belongs to a folder."}};
  for (const Case& c : cases) {
    const PictureResult r = ReadPictureFile(c.path);
    EXPECT_FALSE(r.ok()) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_TRUE(r.bitmap.empty()) << c.path;
  }
  // Memory reads with an expected format refuse other content the same way.
  const std::vector<uint8_t> gif = LoadBytes(DataPath("palette_transparent.gif"));
  // The expected-format argument makes a memory read check the content against that format, with
  // the same wording as a mismatched file name.
  EXPECT_EQ(ReadPictureMemory(gif.data(), gif.size(), PictureFormat::Bmp).error,
            "The file name says BMP, but the file holds a GIF picture.");
}

}  // namespace
}  // namespace velloria
