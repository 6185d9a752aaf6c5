#include "styles/ink.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

// ---- Style 3: tiles chosen by grey level ----

struct LevelCase {
  int grey;        // flat source grey
  int lightness;   // P4
  int base, next;  // expected tiles (-1: white paper)
  int fraction;    // expected f = v - 26 (v div 26)
};

TEST(HatchedInk, FlatToneSelectsAndBlendsTheTilesOfItsLevel) {
  // v = grey + P4 - 128 on a flat picture (no edges: d = 0).
  const LevelCase cases[] = {
      {20, 128, 0, 1, 20},    // v = 20: level 0, darkest tiles
      {0, 0, 0, 1, 0},        // v clamped to 0
      {91, 128, 3, 4, 13},    // v = 91: level 3
      {190, 128, 7, 7, 8},    // v = 190: level 7 blends tile 7 with itself
      {210, 128, 7, 8, 2},    // v = 210: level 8
      {234, 128, 8, -1, 0},   // v = 234: tile 8 towards white
      {200, 255, 8, -1, 21},  // v = 327 clamped to 255
  };
  const auto tiles = CutHatchingTiles();
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.grey);
    Bitmap source = Bitmap::Filled(7, 5, RgbColour(c.grey, c.grey, c.grey));
    Bitmap output;
    RunContext ctx;
    HatchedInk(source, output, {50, 50, 0, c.lightness, 0}, {}, ctx);
    ASSERT_EQ(output.width(), 7);
    ASSERT_EQ(output.height(), 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const uint8_t* base = tiles[c.base].pixel(x, y);
        for (int ch = 0; ch < 3; ++ch) {
          const int next = c.next < 0 ? 255 : tiles[c.next].pixel(x, y)[ch];
          const int expected = next * c.fraction / 26 + (26 - c.fraction) * base[ch] / 26;
          ASSERT_EQ(output.pixel(x, y)[ch], expected) << x << "," << y;
        }
      }
  }
}

TEST(HatchedInk, TilesAreTakenFromTheSheetInReadingOrder) {
  const auto tiles = CutHatchingTiles();
  const Bitmap& sheet = RepositoryBitmap(RepositoryPicture::HatchingSheet);
  ASSERT_EQ(sheet.width(), 300);
  ASSERT_EQ(sheet.height(), 600);
  EXPECT_EQ(tiles[4].colourAt(0, 0), sheet.colourAt(100, 200));
  EXPECT_EQ(tiles[5].colourAt(99, 199), sheet.colourAt(299, 399));
  EXPECT_EQ(tiles[6].colourAt(3, 7), sheet.colourAt(3, 407));
  // Darkest at the top left, lighter in reading order.
  auto mean = [](const Bitmap& b) {
    int64_t sum = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) sum += b.pixel(x, y)[0];
    return sum;
  };
  EXPECT_LT(mean(tiles[0]), mean(tiles[4]));
  EXPECT_LT(mean(tiles[4]), mean(tiles[8]));
}

TEST(HatchedInk, StopMidRunKeepsTheRowsDrawnAndLeavesTheRestWhite) {
  Bitmap source = Bitmap::Filled(30, 40, RgbColour(60, 60, 60));
  Bitmap output;
  TestRun ctx;
  ctx.stopAtPump = 11;  // one pump per row: rows 0..9 are drawn, row 10 stops
  HatchedInk(source, output, {50, 50, 0, 110, 0}, {}, ctx);
  EXPECT_TRUE(ctx.StopRequested);
  EXPECT_EQ(ctx.pumps, 11);
  const auto tiles = CutHatchingTiles();
  // v = 60 + 110 - 128 = 42: level 1, f = 16.
  for (int x = 0; x < 30; ++x) {
    const int expected = tiles[2].pixel(x, 9)[1] * 16 / 26 + 10 * tiles[1].pixel(x, 9)[1] / 26;
    EXPECT_EQ(output.pixel(x, 9)[1], expected);
  }
  for (int y = 10; y < 40; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(output.colourAt(x, y), kWhite);
}

// ---- Style 21 ----

// White picture with black specks on a grid 8 pixels apart, away from the border.
Bitmap Specks(int count) {
  Bitmap b = Bitmap::Filled(48, 48, kWhite);
  for (int i = 0; i < count; ++i) b.setColour(4 + 8 * (i % 5), 4 + 8 * (i / 5), kBlack);
  return b;
}

TEST(CleanInk, RemovesIsolatedSpecksAndStopsAfterAPassWithFewChanges) {
  // A lone black pixel: n = 168 * 255 >= 44625 - 175 * 40. Pass 0 removes every speck;
  // with 19 or fewer changes the passes end, with 20 a second pass (no changes) runs.
  struct Case {
    int specks, passes;
  } cases[] = {{1, 1}, {19, 1}, {20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.specks);
    Bitmap image = Specks(c.specks);
    RunContext ctx;
    EXPECT_EQ(CleanInk(image, {0, 0, 40, 0, 0}, ctx), c.passes);
    EXPECT_EQ(image, Bitmap::Filled(48, 48, kWhite));
  }
}

TEST(CleanInk, FillsAWhiteHoleInBlackAndKeepsSolidShapes) {
  Bitmap image = Bitmap::Filled(30, 30, kWhite);
  for (int y = 5; y < 25; ++y)
    for (int x = 5; x < 25; ++x) image.setColour(x, y, kBlack);
  image.setColour(15, 15, kWhite);  // n = 7 * 255 <= 175 * 40
  const Bitmap solid = [] {
    Bitmap b = Bitmap::Filled(30, 30, kWhite);
    for (int y = 5; y < 25; ++y)
      for (int x = 5; x < 25; ++x) b.setColour(x, y, kBlack);
    return b;
  }();
  RunContext ctx;
  CleanInk(image, {0, 0, 40, 0, 0}, ctx);
  // The hole closes. A corner of the square keeps 64 of the 175 weights black, so
  // n = 111 * 255 < 44625 - 7000 and it stays; the white pixel diagonal to it sees 27 black
  // weights, n = 148 * 255 > 7000, and stays white: the solid square is left.
  EXPECT_EQ(image.colourAt(15, 15), kBlack);
  EXPECT_EQ(image, solid);
}

TEST(CleanInk, StrengthZeroSkipsTheCleaning) {
  Bitmap image = Specks(3);
  const Bitmap before = image;
  RunContext ctx;
  EXPECT_EQ(CleanInk(image, {0, 0, 0, 0, 0}, ctx), 0);
  EXPECT_EQ(image, before);
}

TEST(ThresholdInk, FlatPictureComparesWithMeanAndNeighbourhood) {
  // Centre of a flat picture: window sum 81 g, so t = (M + 4 g + 192 - P2) div 6 per channel.
  // M = 200, P2 = 192: g = 100 gives t = 100 (300 is not above 300: black), g = 101 gives
  // t = 100 (303 > 300: white). The flat kernel response 6 g never falls below 5 P1 - 75.
  for (const auto& [grey, white] : {std::pair{100, false}, std::pair{101, true}}) {
    Bitmap image = Bitmap::Filled(31, 31, RgbColour(grey, grey, grey));
    RunContext ctx;
    ctx.MeanRed = ctx.MeanGreen = ctx.MeanBlue = 200;
    ThresholdInk(image, {0, 192, 0, 0, 0}, ctx);
    EXPECT_EQ(image.colourAt(15, 15), white ? kWhite : kBlack) << grey;
  }
}

TEST(Style21Run, StrengthZeroRunSkipsCleaningAndWorkspaceMeansReachTheContext) {
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ws.SilentMode = true;
  ws.MeanRed = 90;
  ws.MeanGreen = 120;
  ws.MeanBlue = 150;
  ParameterModel model;
  model.CurrentStyle = 21;
  StyleParams p = ParameterModel::ParamDefaults()[21];
  p[2] = 0;
  for (int i = 0; i < 5; ++i) model.ParamValues[21][i] = p[i];
  History history;
  RunContext ctx;
  DrawingRunOptions options;
  options.RecordHistory = false;
  RunDrawing(ws, model, history, ctx, options);
  EXPECT_EQ(ctx.MeanRed, 90);
  EXPECT_EQ(ctx.MeanGreen, 120);
  EXPECT_EQ(ctx.MeanBlue, 150);

  Bitmap expected = ws.Source;
  RunContext direct;
  direct.MeanRed = 90, direct.MeanGreen = 120, direct.MeanBlue = 150;
  ThresholdInk(expected, p, direct);
  EXPECT_EQ(ws.Drawing, expected);  // thresholded only: no cleaning pass
}

// ---- Exact references on the sample fixture ----

TEST(InkReferences, DefaultsOnTheSampleFixture) {
  {
    Bitmap source = reference::SampleFixture(), output;
    RunContext ctx;
    HatchedInk(source, output, ParameterModel::ParamDefaults()[3], {}, ctx);
    reference::ExpectMatchesReference(output, "style03_defaults");
  }
  {
    Bitmap source = reference::SampleFixture(), output;
    RunContext ctx;
    ColourInk(source, output, ParameterModel::ParamDefaults()[18], {}, ctx);
    reference::ExpectMatchesReference(output, "style18_defaults");
  }
  {
    Bitmap image = reference::SampleFixture();
    RunContext ctx;
    ComputeMeanColour(image, ctx.MeanRed, ctx.MeanGreen, ctx.MeanBlue);
    ThresholdInk(image, ParameterModel::ParamDefaults()[21], ctx);
    CleanInk(image, ParameterModel::ParamDefaults()[21], ctx);
    reference::ExpectMatchesReference(image, "style21_defaults");
  }
}

// ---- Smallest and largest parameters on degenerate pictures ----

TEST(InkSmoke, ExtremeParametersOnTinyAndFlatPictures) {
  const std::vector<Bitmap> pictures = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                                        Bitmap::Filled(1, 9, RgbColour(0, 0, 0)),
                                        Bitmap::Filled(9, 1, kWhite),
                                        Bitmap::Filled(5, 4, RgbColour(128, 64, 32)),
                                        Bitmap::Filled(13, 11, RgbColour(90, 90, 90)),
                                        reference::SampleFixture()};
  Bitmap texture = Bitmap::Filled(3, 2, RgbColour(20, 40, 60));
  const SelfFinishing finishing{true, &texture, 100};
  for (const int style : {3, 18, 21}) {
    StyleParams low{}, high{};
    for (int i = 0; i < 5; ++i) {
      low[i] = Style(style).params[i].min;
      high[i] = Style(style).params[i].max;
    }
    for (const StyleParams& p : {low, high}) {
      for (const Bitmap& picture : pictures) {
        SCOPED_TRACE(testing::Message() << "style " << style << " " << picture.width() << "x"
                                        << picture.height() << " P1 " << p[0]);
        Bitmap input = picture, output;
        RunContext ctx;
        if (style == 3) {
          HatchedInk(input, output, p, finishing, ctx);
          Bitmap region = picture, brushed;
          HatchedInkBrush(region, brushed, p, finishing, ctx);
          EXPECT_TRUE(brushed.sameSize(picture));
        } else if (style == 18) {
          ColourInk(input, output, p, finishing, ctx);
        } else {
          ThresholdInk(input, p, ctx);
          CleanInk(input, p, ctx);
          output = input;
          for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x) {
              const ColourValue v = output.colourAt(x, y);
              ASSERT_TRUE(v == kWhite || v == kBlack);
            }
        }
        EXPECT_TRUE(output.sameSize(picture));
      }
    }
  }
}

}  // namespace
}  // namespace velloria
