#include "styles/cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using CellAlgorithm = void (*)(const Bitmap&, Bitmap&, const CellParams&, RunContext&);

struct StyleCase {
  int style;
  CellAlgorithm algorithm;
  const char* name;
};
const StyleCase kStyles[] = {{10, &ColouredSquares, "squares"}, {11, &ColouredCircles, "discs"}};

CellParams Defaults(int style) {
  const auto& s = Style(style).params;
  return {s[0].defaultValue, s[1].defaultValue, s[2].defaultValue, s[3].defaultValue,
          s[4].defaultValue};
}

Bitmap Fixture(int width = 64, int height = 48) {
  Bitmap fixture(width, height);
  BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), fixture);
  return fixture;
}

// Every pixel of `picture` is one of `allowed`.
void ExpectOnly(const Bitmap& picture, std::initializer_list<ColourValue> allowed) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const ColourValue c = picture.colourAt(x, y);
      ASSERT_NE(std::find(allowed.begin(), allowed.end(), c), allowed.end())
          << x << "," << y << ": " << c;
    }
}

TEST(Cells, FlatSourceIsCoveredInItsColourThenSaturated) {
  // Flat (200, 100, 50): the first shape on the white sheet covers it all (r >= 39 on a
  // 9 x 7 picture); every later try sees A = 15 > B = 0 and is rejected. The default
  // P3 = 55 adds 10 % saturation around m = 116: 200 + 840 div 100, 100 - 160 div 100,
  // 50 - 660 div 100.
  for (const StyleCase& s : kStyles) {
    SCOPED_TRACE(s.name);
    const Bitmap source = Bitmap::Filled(9, 7, RgbColour(200, 100, 50));
    Bitmap output;
    RandomGenerator g(7);
    TestRun ctx(RunKind::Full, g);
    ctx.keepPictures = true;
    s.algorithm(source, output, Defaults(s.style), ctx);
    ASSERT_TRUE(output.sameSize(source));
    ExpectOnly(output, {RgbColour(208, 99, 44)});
    EXPECT_FALSE(ctx.Processing);        // cleared at the normal end
    EXPECT_EQ(ctx.lastRefresh, output);  // the drawing pane got the finished sheet
  }
}

TEST(Cells, WindowMeasuresAndKeepRuleByHand) {
  // 4 x 3 source; row 0 and column 0 are never sampled (they hold a colour that would
  // change every sum).
  Bitmap source = Bitmap::Filled(4, 3, RgbColour(0, 255, 0));
  source.setColour(1, 1, RgbColour(10, 20, 30));
  source.setColour(2, 1, RgbColour(50, 60, 70));
  source.setColour(1, 2, RgbColour(30, 40, 50));
  source.setColour(2, 2, RgbColour(70, 80, 90));
  // Window of (1, 1) with r = 2: h = 1, columns 0..2 and rows 0..2 less column and row 0:
  // n = 4, m = (160, 200, 240) div 4 = (40, 50, 60); deviations 90 + 30 + 30 + 90:
  // A = 240 div 4 + 15 = 75.
  // Against a grey (100, 100, 100) sheet: B = (240 + 120 + 180 + 60) div 4 = 150.
  const Bitmap grey = Bitmap::Filled(4, 3, RgbColour(100, 100, 100));
  const CellWindow w = MeasureCellWindow(source, grey, 1, 1, 2);
  EXPECT_EQ(w.n, 4);
  EXPECT_EQ(w.mRed, 40);
  EXPECT_EQ(w.mGreen, 50);
  EXPECT_EQ(w.mBlue, 60);
  EXPECT_FALSE(w.stillWhite);
  EXPECT_EQ(w.a, 75);
  EXPECT_EQ(w.b, 150);
  EXPECT_TRUE(KeepsCell(w, 74));   // 75 + 74 < 150
  EXPECT_FALSE(KeepsCell(w, 75));  // 150 is not below 150

  // Against the sheet in the mean colour: B = 240 div 4 = 60 < A, rejected whatever P1.
  const CellWindow same =
      MeasureCellWindow(source, Bitmap::Filled(4, 3, RgbColour(40, 50, 60)), 1, 1, 2);
  EXPECT_EQ(same.b, 60);
  EXPECT_FALSE(KeepsCell(same, 0));

  // Still white (every channel of the output mean above 250) is kept whatever P1, even
  // where B is below A: a light source (253) on white paper gives A = 15, B = 6. A blue
  // sum of 3 * 255 + 239 = 1004 still gives 251; 238 gives 1003 div 4 = 250, not above.
  const Bitmap light = Bitmap::Filled(4, 3, RgbColour(253, 253, 253));
  Bitmap paper = Bitmap::Filled(4, 3, kWhite);
  paper.setColour(2, 2, RgbColour(255, 255, 239));
  const CellWindow white = MeasureCellWindow(light, paper, 1, 1, 2);
  EXPECT_EQ(white.a, 15);
  EXPECT_TRUE(white.stillWhite);
  EXPECT_TRUE(KeepsCell(white, 255));
  paper.setColour(2, 2, RgbColour(255, 255, 238));
  const CellWindow greyish = MeasureCellWindow(light, paper, 1, 1, 2);
  EXPECT_FALSE(greyish.stillWhite);
  EXPECT_FALSE(KeepsCell(greyish, 0));

  // A centre at (0, 0) samples pixel (1, 1) only; uneven integer means truncate.
  const CellWindow corner = MeasureCellWindow(source, grey, 0, 0, 3);
  EXPECT_EQ(corner.n, 1);
  EXPECT_EQ(corner.mRed, 10);
  EXPECT_EQ(corner.a, 15);
  EXPECT_EQ(corner.b, 240);
  Bitmap two = Bitmap::Filled(3, 2, kWhite);
  two.setColour(1, 1, RgbColour(10, 0, 0));
  two.setColour(2, 1, RgbColour(15, 0, 0));
  const CellWindow uneven = MeasureCellWindow(two, two, 1, 1, 2);
  EXPECT_EQ(uneven.n, 2);
  EXPECT_EQ(uneven.mRed, 12);             // 25 div 2
  EXPECT_EQ(uneven.a, (2 + 3) / 2 + 15);  // |10 - 12| + |15 - 12|
}

// The window measures straight from their definitions, pixel by pixel.
CellWindow MeasureByDefinition(const Bitmap& s, const Bitmap& o, int cx, int cy, int r) {
  CellWindow w;
  const int h = r / 2;
  int64_t sum[3] = {}, osum[3] = {}, a = 0, b = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = cy - h; y <= cy + h; ++y)
      for (int x = cx - h; x <= cx + h; ++x) {
        if (x <= 0 || y <= 0 || x >= s.width() || y >= s.height()) continue;
        const ColourValue sc = s.colourAt(x, y), oc = o.colourAt(x, y);
        const int sv[3] = {RedOf(sc), GreenOf(sc), BlueOf(sc)};
        const int ov[3] = {RedOf(oc), GreenOf(oc), BlueOf(oc)};
        const int mv[3] = {w.mRed, w.mGreen, w.mBlue};
        if (pass == 0) ++w.n;
        for (int c = 0; c < 3; ++c) {
          if (pass == 0) {
            sum[c] += sv[c];
          } else {
            osum[c] += ov[c];
            a += std::abs(sv[c] - mv[c]);
            b += std::abs(sv[c] - ov[c]);
          }
        }
      }
    if (w.n == 0) return w;
    if (pass == 0) {
      w.mRed = sum[0] / w.n, w.mGreen = sum[1] / w.n, w.mBlue = sum[2] / w.n;
    }
  }
  w.a = a / w.n + 15;
  w.b = b / w.n;
  w.stillWhite = osum[0] / w.n > 250 && osum[1] / w.n > 250 && osum[2] / w.n > 250;
  return w;
}

TEST(Cells, WindowMeasuresMatchTheirDefinitionOnWideWindows) {
  // Windows up to 55 pixels across (the widest, r = 54) over a photograph and a sheet half
  // covered: white, near-white and coloured places, clipped at every border.
  const Bitmap source = Fixture(120, 90);
  Bitmap sheet = Bitmap::Filled(120, 90, kWhite);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      if (x < 60) sheet.setColour(x, y, source.colourAt(119 - x, y));
      if (x >= 100) sheet.setColour(x, y, RgbColour(251, 252, 240 + (x + y) % 16));
    }
  RandomGenerator g(3);
  for (int i = 0; i < 400; ++i) {
    const int r = 2 + g.Random(53), cx = g.Random(119), cy = g.Random(89);
    const CellWindow fast = MeasureCellWindow(source, sheet, cx, cy, r);
    const CellWindow slow = MeasureByDefinition(source, sheet, cx, cy, r);
    ASSERT_EQ(fast.n, slow.n) << cx << "," << cy << " r " << r;
    ASSERT_EQ(fast.mRed, slow.mRed);
    ASSERT_EQ(fast.mGreen, slow.mGreen);
    ASSERT_EQ(fast.mBlue, slow.mBlue);
    ASSERT_EQ(fast.a, slow.a);
    ASSERT_EQ(fast.b, slow.b);
    ASSERT_EQ(fast.stillWhite, slow.stillWhite);
  }
}

TEST(Cells, SizesAndTriesPerRound) {
  // Defaults 15 and 180 give rmin 5 and rmax 39; P4 above P5 is lowered to P5.
  EXPECT_EQ(CellSizes({0, 0, 0, 15, 180}).rmin, 5);
  EXPECT_EQ(CellSizes({0, 0, 0, 15, 180}).rmax, 39);
  EXPECT_EQ(CellSizes({0, 0, 0, 200, 50}).rmin, 12);
  EXPECT_EQ(WithMinimumAtMostMaximum({1, 2, 3, 200, 50}).minimumSize, 50);
  const CellSizeRange d{5, 39};
  // 640 x 480, r = 20: ((307200 div 400) div 35) * 100 div 255 = (768 div 35 = 21) * 100
  // div 255 = 8; u = 2401, tripled in a preview.
  EXPECT_EQ(CellTriesOfRound(640, 480, 20, d, 100, false), 2401);
  EXPECT_EQ(CellTriesOfRound(640, 480, 20, d, 100, true), 7203);
  // P2 = 0: u = 1 (3 in a preview); at most 100000, also on the largest pictures.
  EXPECT_EQ(CellTriesOfRound(640, 480, 20, d, 0, false), 1);
  EXPECT_EQ(CellTriesOfRound(640, 480, 20, d, 0, true), 3);
  EXPECT_EQ(CellTriesOfRound(20000, 15000, 2, {2, 3}, 255, false), 100000);
}

TEST(Cells, StopMidRunReturnsAtTheNextTryWithThePartialSheet) {
  for (const StyleCase& s : kStyles) {
    SCOPED_TRACE(s.name);
    // Large enough that two shapes of the largest size (78 pixels across) cannot cover it.
    const Bitmap source = Fixture(200, 150);
    Bitmap output;
    RandomGenerator g(11);
    TestRun ctx(RunKind::Full, g);
    ctx.keepPictures = true;
    // Call 1 serves the loop at the start of the first round, call 2 the first try: the
    // stop is seen at the second try, before its random draws.
    ctx.stopAtPump = 2;
    s.algorithm(source, output, Defaults(s.style), ctx);
    EXPECT_EQ(ctx.pumps, 2);
    RandomGenerator expected(11);
    for (int i = 0; i < 2; ++i) expected.next();
    EXPECT_EQ(g.seed(), expected.seed());  // cx, cy of one try
    EXPECT_TRUE(ctx.Processing);           // left as it was
    EXPECT_EQ(ctx.lastRefresh, output);    // the drawing shows the partial sheet
    // The first try on white always draws a largest shape: the sheet is partly covered.
    int white = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) white += output.colourAt(x, y) == kWhite;
    EXPECT_GT(white, 0);
    EXPECT_LT(white, 200 * 150);
  }
}

TEST(Cells, ReferencePictures) {
  for (const StyleCase& s : kStyles) {
    SCOPED_TRACE(s.name);
    Bitmap output;
    RandomGenerator g(1);
    TestRun ctx(RunKind::Full, g);
    ctx.keepPictures = true;
    s.algorithm(Fixture(), output, Defaults(s.style), ctx);
    reference::ExpectMatchesReference(output, "style" + std::to_string(s.style) + "_sample64x48");
  }
}

TEST(Cells, ExtremeParametersOnThinAndFlatPictures) {
  const CellParams extremes[] = {{0, 0, 0, 0, 0}, {255, 255, 100, 255, 255}, {0, 255, 100, 255, 0}};
  struct Size {
    int w, h;
  };
  for (const StyleCase& s : kStyles)
    for (const CellParams& p : extremes) {
      SCOPED_TRACE(std::string(s.name) + " P1 " + std::to_string(p.abstraction) + " P4 " +
                   std::to_string(p.minimumSize) + " P5 " + std::to_string(p.maximumSize));
      // One column or one row: the window without column or row 0 is empty (n = 0), so
      // nothing is ever drawn and the sheet stays white.
      for (const Size size : {Size{1, 1}, Size{1, 9}, Size{9, 1}}) {
        Bitmap output;
        RunContext ctx;
        s.algorithm(Bitmap::Filled(size.w, size.h, RgbColour(30, 60, 90)), output, p, ctx);
        ASSERT_EQ(output.width(), size.w);
        ASSERT_EQ(output.height(), size.h);
        ExpectOnly(output, {kWhite});
      }
      // Flat 5 x 4 (odd row padding): shapes in the flat colour (disc outlines 10 darker),
      // saturated by (P3 - 50) * 2 around the pixel's mean: P3 = 0 gives its grey, P3 = 100
      // 2c - mean. Few tries with P2 = 0 may leave white; with P2 = 255 squares cover all.
      Bitmap output;
      RunContext ctx;
      s.algorithm(Bitmap::Filled(5, 4, RgbColour(30, 60, 90)), output, p, ctx);
      const ColourValue fill =
          p.colourIntensity == 0 ? RgbColour(60, 60, 60) : RgbColour(0, 60, 120);
      const ColourValue outline =
          p.colourIntensity == 0 ? RgbColour(50, 50, 50) : RgbColour(0, 50, 110);
      if (s.style == 10 && p.shapeCount == 255) {
        ExpectOnly(output, {fill});
      } else {
        ExpectOnly(output, {fill, outline, kWhite});
      }
    }
}

TEST(CellsRun, DriverLowersParameterFourToFiveAndHandsTheSheetOver) {
  for (const StyleCase& s : kStyles) {
    SCOPED_TRACE(s.name);
    Workspace ws;
    ws.Source = Fixture();
    ws.UpdateSizes();
    ws.SilentMode = true;
    ParameterModel model;
    model.CurrentStyle = s.style;
    CellParams p = Defaults(s.style);
    p.minimumSize = 120;
    p.maximumSize = 40;
    model.ParamValues[s.style] = {p.abstraction, p.shapeCount, p.colourIntensity, p.minimumSize,
                                  p.maximumSize};
    History history;
    RandomGenerator g(5);
    RunContext ctx(g);
    DrawingRunOptions options;
    options.RecordHistory = false;
    RunDrawing(ws, model, history, ctx, options);
    EXPECT_EQ(model.ParamValues[s.style][3], 40);  // the slider moved down

    Bitmap expected;
    RandomGenerator g2(5);
    RunContext direct(g2);
    direct.Processing = true;
    p.minimumSize = 40;
    s.algorithm(ws.Source, expected, p, direct);
    EXPECT_EQ(ws.Drawing, expected);
  }
}

}  // namespace
}  // namespace velloria
