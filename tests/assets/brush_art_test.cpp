#include "assets/brush_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

namespace velloria {
namespace {

struct Picture {
  const char* name;
  std::function<Bitmap()> make;
  int width;
  int height;
  PixelFormat format;
};

const Picture kPictures[] = {
    {"BristleBrush1", MakeBristleBrush1, 255, 180, PixelFormat::Bgra32},
    {"BristleBrush2", MakeBristleBrush2, 354, 114, PixelFormat::Bgra32},
    {"BristleBrush3", MakeBristleBrush3, 300, 126, PixelFormat::Bgra32},
    {"BristleBrush4", MakeBristleBrush4, 223, 115, PixelFormat::Bgra32},
    {"Default_Brushes", MakeDefaultBrushes, 2048, 1536, PixelFormat::Bgra32},
    {"Crosshatch_brushes", MakeCrosshatchBrushes, 2048, 1024, PixelFormat::Bgra32},
    {"Pastel_Brushes", MakePastelBrushes, 2048, 512, PixelFormat::Bgra32},
    {"RoundStampBrush", MakeRoundStampBrush, 80, 80, PixelFormat::Bgra32},
    {"FlatStampBrush", MakeFlatStampBrush, 54, 56, PixelFormat::Bgra32},
    {"SmallStampBrush", MakeSmallStampBrush, 38, 39, PixelFormat::Bgra32},
    {"ReliefStampBrush", MakeReliefStampBrush, 94, 95, PixelFormat::Bgra32},
    {"StraightPencilStroke", MakeStraightPencilStroke, 100, 100, PixelFormat::Bgr24},
    {"CurvedPencilStroke", MakeCurvedPencilStroke, 100, 100, PixelFormat::Bgr24},
};

class EveryPicture : public ::testing::TestWithParam<Picture> {};

INSTANTIATE_TEST_SUITE_P(BrushArt, EveryPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(EveryPicture, HasItsSizeAndFormatAndIsTheSameEveryTime) {
  const Picture& p = GetParam();
  const Bitmap first = p.make();
  EXPECT_EQ(first.width(), p.width);
  EXPECT_EQ(first.height(), p.height);
  EXPECT_EQ(first.format(), p.format);
  EXPECT_TRUE(first == p.make());
}

class EveryAlphaPicture : public ::testing::TestWithParam<Picture> {};

// All but the two 24-bit pencil strokes at the end of the table.
INSTANTIATE_TEST_SUITE_P(BrushArt, EveryAlphaPicture,
                         ::testing::ValuesIn(std::begin(kPictures), std::end(kPictures) - 2),
                         [](const auto& info) { return std::string(info.param.name); });

// The brush pictures with alpha are black: the styles recolour them through the alpha.
TEST_P(EveryAlphaPicture, IsBlackWithAShapeAndAClearRim) {
  const Picture& p = GetParam();
  const Bitmap b = p.make();
  ASSERT_EQ(b.format(), PixelFormat::Bgra32);
  int covered = 0;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const uint8_t* px = b.pixel(x, y);
      ASSERT_EQ(px[0] | px[1] | px[2], 0) << "at " << x << "," << y;
      if (px[3] > 0) ++covered;
      // Stretched, turned or stamped, a picture must not show a cut edge.
      if (x == 0 || y == 0 || x == b.width() - 1 || y == b.height() - 1) {
        ASSERT_EQ(px[3], 0) << "rim at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(covered, b.width() * b.height() / 10);
}

TEST(FlatStampBrush, AlphaIsOnlyClearOrOpaqueAndHasBoth) {
  const Bitmap b = MakeFlatStampBrush();
  int opaque = 0, clear = 0;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const int a = b.pixel(x, y)[3];
      ASSERT_TRUE(a == 0 || a == 255) << a << " at " << x << "," << y;
      (a == 255 ? opaque : clear)++;
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);
}

// Painting 10 paints thin strokes from the pixels round the brush's middle
// (K.width / 2, K.height / 2) and skips alpha below 15, so they must be loaded.
TEST(ReliefStampBrush, MiddleHoldsPaintForThinStrokes) {
  const Bitmap b = MakeReliefStampBrush();
  const int cx = b.width() / 2, cy = b.height() / 2;
  for (int y = cy - 2; y <= cy + 1; ++y) {
    for (int x = cx - 2; x <= cx + 1; ++x) EXPECT_GE(b.pixel(x, y)[3], 15) << x << "," << y;
  }
}

// Tile number g takes row g / 8, column g mod 8 - 1.
TEST(BrushSheetSlotReached, FollowsTheTileNumbering) {
  struct Case {
    int tileNumbers, column, row;
    bool reached;
  };
  const Case cases[] = {
      {41, 0, 0, true},   {41, 6, 0, true},  {41, 7, 0, false},  // column 7: g mod 8 = 8 never
      {41, 6, 4, true},   {41, 0, 5, false},                     // g = 39 last; g = 40 is column -1
      {30, 4, 3, true},   {30, 5, 3, false},                     // g = 29 and 30
      {14, 4, 1, true},   {14, 5, 1, false}, {14, 0, 2, false},  // g = 13, 14, 17
      {41, -1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrushSheetSlotReached(c.tileNumbers, c.column, c.row), c.reached)
        << c.tileNumbers << " tiles, column " << c.column << ", row " << c.row;
  }
}

struct Sheet {
  const char* name;
  std::function<Bitmap()> make;
  int tileNumbers;
  int reachedSlots;
};

class EverySheet : public ::testing::TestWithParam<Sheet> {};

INSTANTIATE_TEST_SUITE_P(BrushArt, EverySheet,
                         ::testing::Values(Sheet{"Default_Brushes", MakeDefaultBrushes, 41, 35},
                                           Sheet{"Crosshatch_brushes", MakeCrosshatchBrushes, 30,
                                                 26},
                                           Sheet{"Pastel_Brushes", MakePastelBrushes, 14, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tile the painting can stamp holds paint in its middle and is clear along its
// border (the 257-pixel copy also takes the next tile's first column and row); every
// slot it cannot reach is empty.
TEST_P(EverySheet, ReachedTilesHaveAMarkInTheMiddleAndAClearBorder) {
  const Sheet& s = GetParam();
  const Bitmap sheet = s.make();
  constexpr int kBorder = 8;
  int reached = 0;
  for (int row = 0; row < sheet.height() / kBrushSheetTile; ++row) {
    for (int column = 0; column < kBrushSheetColumns; ++column) {
      const int left = column * kBrushSheetTile, top = row * kBrushSheetTile;
      const bool used = BrushSheetSlotReached(s.tileNumbers, column, row);
      reached += used;
      int middleMax = 0, borderMax = 0, anyMax = 0;
      for (int y = 0; y < kBrushSheetTile; ++y) {
        for (int x = 0; x < kBrushSheetTile; ++x) {
          const int a = sheet.pixel(left + x, top + y)[3];
          anyMax = std::max(anyMax, a);
          if (x < kBorder || y < kBorder || x >= kBrushSheetTile - kBorder ||
              y >= kBrushSheetTile - kBorder) {
            borderMax = std::max(borderMax, a);
          }
          if (std::abs(x - 128) < 64 && std::abs(y - 128) < 64) middleMax = std::max(middleMax, a);
        }
      }
      if (used) {
        EXPECT_EQ(middleMax, 255) << "tile " << column << "," << row;
        EXPECT_EQ(borderMax, 0) << "tile " << column << "," << row;
      } else {
        EXPECT_EQ(anyMax, 0) << "slot " << column << "," << row;
      }
    }
  }
  EXPECT_EQ(reached, s.reachedSlots);
}

class EveryPencilStroke : public ::testing::TestWithParam<Picture> {};

INSTANTIATE_TEST_SUITE_P(BrushArt, EveryPencilStroke,
                         ::testing::ValuesIn(std::end(kPictures) - 2, std::end(kPictures)),
                         [](const auto& info) { return std::string(info.param.name); });

// A lead pixel has all channels <= 240; everything else is paper (some channel > 240).
// The stroke is turned about the centre by every angle and kept within 100 x 100, so
// all marks lie within the inscribed circle.
TEST_P(EveryPencilStroke, HasLeadOnWhitePaperWithinTheInscribedCircle) {
  const Bitmap b = GetParam().make();
  int lead = 0, paper = 0;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const uint8_t* px = b.pixel(x, y);
      const bool isLead = px[0] <= 240 && px[1] <= 240 && px[2] <= 240;
      (isLead ? lead : paper)++;
      if (px[0] < 255 || px[1] < 255 || px[2] < 255) {
        const double dx = x + 0.5 - 50.0, dy = y + 0.5 - 50.0;
        ASSERT_LE(std::sqrt(dx * dx + dy * dy), 49.0) << "mark at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(lead, 300);
  EXPECT_GT(paper, 8000);
  const uint8_t* corner = b.pixel(0, 0);
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 3 * 255);
}

}  // namespace
}  // namespace velloria
