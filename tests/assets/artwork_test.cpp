#include "assets/artwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace velloria {
namespace {

int Red(const Bitmap& b, int x, int y) { return b.pixel(x, y)[2]; }

double MeanRed(const Bitmap& b, int left, int top, int width, int height) {
  double sum = 0.0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) sum += Red(b, x, y);
  return sum / (static_cast<double>(width) * height);
}

// How well a square tile joins its own copy. For each pair of neighbouring columns the
// mean difference down the pair is taken; the seam pair (last column, first column) is
// compared with the largest such difference inside the tile, and rows likewise. At most 1
// when the tile's edges meet like any two neighbouring columns; well above 1 when they
// do not match.
double SeamRatio(const Bitmap& b, int left, int top, int size) {
  auto pairDifference = [&](int k0, int k1, bool columns) {
    double d = 0.0;
    for (int i = 0; i < size; ++i)
      d += columns ? std::abs(Red(b, left + k0, top + i) - Red(b, left + k1, top + i))
                   : std::abs(Red(b, left + i, top + k0) - Red(b, left + i, top + k1));
    return d / size;
  };
  double worst = 0.0;
  for (bool columns : {true, false}) {
    double inner = 0.0;
    for (int k = 0; k + 1 < size; ++k) inner = std::max(inner, pairDifference(k, k + 1, columns));
    worst = std::max(worst, pairDifference(size - 1, 0, columns) / std::max(inner, 1e-9));
  }
  return worst;
}

// Every pixel farther than `radius` from the centre of the square at (left, top) is white.
bool WhiteOutside(const Bitmap& b, int left, int top, int size, double radius) {
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x - c, y - c) > radius && Red(b, left + x, top + y) != 255) return false;
  return true;
}

bool HasPaint(const Bitmap& b, int left, int top, int size) {
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x)
      if (Red(b, x, y) < 245) return true;
  return false;
}

struct Picture {
  std::string name;
  std::function<Bitmap()> make;
  int width;
  int height;
  bool grey;  // every pixel has equal red, green and blue
};

class ArtworkPictures : public testing::TestWithParam<Picture> {};

TEST_P(ArtworkPictures, HaveTheirSizeAndAreTheSameOnEveryCall) {
  const Picture& p = GetParam();
  const Bitmap first = p.make();
  EXPECT_EQ(first.width(), p.width);
  EXPECT_EQ(first.height(), p.height);
  EXPECT_EQ(first.format(), PixelFormat::Bgr24);
  EXPECT_TRUE(first == p.make()) << "two calls gave different pictures";
  if (p.grey) {
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) {
        const uint8_t* px = first.pixel(x, y);
        ASSERT_TRUE(px[0] == px[1] && px[1] == px[2]) << "colour at " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, ArtworkPictures,
    testing::Values(Picture{"HatchingSheet", MakeHatchingSheet, 300, 600, true},
                    Picture{"BrushSheet", MakeBrushSheet, 1250, 2000, true},
                    Picture{"CustomBrush", MakeCustomBrush, 64, 64, true},
                    Picture{"TextureSheet", MakeTextureSheet, 1280, 512, true},
                    Picture{"WatercolorTexture", MakeWatercolorTexture, 1024, 768, true},
                    Picture{"ImpastoTexture", MakeImpastoTexture, 1024, 768, true},
                    Picture{"OldPaper", MakeOldPaper, 1452, 1032, false},
                    Picture{"PencilTexture", MakePencilTexture, 512, 166, true},
                    Picture{"OilPastelStroke", MakeOilPastelStroke, 500, 500, true},
                    Picture{"SampleSource", MakeSampleSource, 640, 480, false}),
    [](const testing::TestParamInfo<Picture>& info) { return info.param.name; });

TEST(HatchingSheet, TilesGetLighterInReadingOrderFromNearBlackToNearWhite) {
  const Bitmap sheet = MakeHatchingSheet();
  double previous = -1.0;
  for (int k = 0; k < kHatchColumns * kHatchRows; ++k) {
    const double mean =
        MeanRed(sheet, (k % kHatchColumns) * kHatchTileWidth,
                (k / kHatchColumns) * kHatchTileHeight, kHatchTileWidth, kHatchTileHeight);
    EXPECT_GT(mean, previous) << "tile " << k;
    if (k == 0) {
      EXPECT_LT(mean, 80.0);
    }
    if (k == 8) {
      EXPECT_GT(mean, 220.0);
    }
    previous = mean;
  }
}

TEST(BrushSheet, EveryMarkHasPaintAndStaysInsideItsCircle) {
  const Bitmap sheet = MakeBrushSheet();
  for (int k = 0; k < kBrushColumns * kBrushRows; ++k) {
    const int left = (k % kBrushColumns) * kBrushTileSize;
    const int top = (k / kBrushColumns) * kBrushTileSize;
    EXPECT_TRUE(HasPaint(sheet, left, top, kBrushTileSize)) << "mark " << k;
    // White beyond the inscribed circle: the border rows and columns, and whatever a turn
    // of the mark inside its square would cut off.
    EXPECT_TRUE(WhiteOutside(sheet, left, top, kBrushTileSize, 0.48 * kBrushTileSize))
        << "mark " << k;
  }
}

TEST(SingleMarks, CustomBrushAndOilPastelStrokeHavePaintInsideAWhiteMargin) {
  const Bitmap brush = MakeCustomBrush();
  EXPECT_TRUE(HasPaint(brush, 0, 0, 64));
  EXPECT_TRUE(WhiteOutside(brush, 0, 0, 64, 0.48 * 64));
  const Bitmap pastel = MakeOilPastelStroke();
  EXPECT_TRUE(HasPaint(pastel, 0, 0, 500));
  EXPECT_TRUE(WhiteOutside(pastel, 0, 0, 500, 0.48 * 500));
}

TEST(SeamRatio, TellsARampFromARepeatingPattern) {
  // The measure itself: a ramp jumps at its seam, a period-8 pattern does not.
  Bitmap ramp(64, 64), waves(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      ramp.setColour(x, y, RgbColour(2 * x + y, 0, 0));
      waves.setColour(x, y, RgbColour(128 + (x % 8) * 10 + (y % 8) * 5, 0, 0));
    }
  EXPECT_GT(SeamRatio(ramp, 0, 0, 64), 5.0);
  EXPECT_LE(SeamRatio(waves, 0, 0, 64), 1.0);
}

TEST(TextureSheet, TexturesRepeatSeamlesslyAroundTheOverlaysNeutralGrey) {
  const Bitmap sheet = MakeTextureSheet();
  for (int n = 0; n < kTextureColumns * kTextureRows; ++n) {
    const int left = (n % kTextureColumns) * kTextureTileSize;
    const int top = (n / kTextureColumns) * kTextureTileSize;
    EXPECT_LE(SeamRatio(sheet, left, top, kTextureTileSize), 1.0) << "texture " << n;
    // The overlay leaves a pixel unchanged where the texture is 128.
    const double mean = MeanRed(sheet, left, top, kTextureTileSize, kTextureTileSize);
    EXPECT_GT(mean, 120.0) << "texture " << n;
    EXPECT_LT(mean, 160.0) << "texture " << n;
  }
}

TEST(PencilTexture, ShadingFadesFromHeavyGraphiteAtTheLeftToPaperAtTheRight) {
  // The style reads column 2 * grey: each band of columns must be lighter than the last.
  const Bitmap t = MakePencilTexture();
  constexpr int kBand = 32;
  double previous = -1.0;
  for (int left = 0; left < t.width(); left += kBand) {
    const double mean = MeanRed(t, left, 0, kBand, t.height());
    EXPECT_GT(mean, previous) << "columns from " << left;
    previous = mean;
  }
  EXPECT_LT(MeanRed(t, 0, 0, kBand, t.height()), 100.0);
  EXPECT_GT(MeanRed(t, t.width() - kBand, 0, kBand, t.height()), 230.0);
}

TEST(OldPaper, IsYellowedAroundTheVintageStylesNeutralRedWithDarkerStains) {
  const Bitmap paper = MakeOldPaper();
  double r = 0, g = 0, b = 0;
  int64_t stained = 0;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x) {
      const uint8_t* p = paper.pixel(x, y);
      b += p[0];
      g += p[1];
      r += p[2];
      if (p[2] < 175) ++stained;
    }
  const double n = static_cast<double>(paper.width()) * paper.height();
  EXPECT_GT(r, g);
  EXPECT_GT(g, b);
  // A red of 190 adds no stain in the vintage style: the sheet sits near it.
  EXPECT_GT(r / n, 190.0);
  EXPECT_LT(r / n, 225.0);
  EXPECT_GT(stained, static_cast<int64_t>(n / 200)) << "no visible stains or worn edges";
}

}  // namespace
}  // namespace velloria
