#include "styles/halftone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/draw_halftone.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using Report = ProgressReport;

void ExpectGrey(const Bitmap& b, int x, int y, int v) {
  const uint8_t* p = b.pixel(x, y);
  EXPECT_EQ(p[0], v) << x << "," << y;
  EXPECT_EQ(p[1], v) << x << "," << y;
  EXPECT_EQ(p[2], v) << x << "," << y;
}

void ExpectRgb(const Bitmap& b, int x, int y, int r, int g, int bl) {
  const uint8_t* p = b.pixel(x, y);
  EXPECT_EQ(p[2], r) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[0], bl) << x << "," << y;
}

// A picture whose pixel (x, y) has red x, green y, blue 7.
Bitmap Coordinates(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setColour(x, y, RgbColour(x, y, 7));
  return b;
}

// ---- RotateToBoundingSize ----

TEST(RotateToBoundingSize, ZeroCopiesAndQuarterTurnsClockwise) {
  const Bitmap s = Coordinates(5, 3);  // odd width: row padding
  Bitmap d;
  RunContext quiet;
  RotateToBoundingSize(s, d, 0, quiet);
  EXPECT_EQ(d, s);

  // 90 degrees: 3 x 5. Through the doubled coordinates t = 2x - 1, r = 2y - 3, u = r,
  // v = -t: column 2 + (2y - 4) div 2 = y, row 1 + (-2x) div 2 = 1 - x. The turn is about
  // (W div 2, H div 2), so with an odd height the last column falls outside: white.
  RotateToBoundingSize(s, d, 90, quiet);
  ASSERT_EQ(d.width(), 3);
  ASSERT_EQ(d.height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 2; ++x) ExpectRgb(d, x, y, y, 1 - x, 7);
    ExpectGrey(d, 2, y, 255);
  }

  // 45 degrees on 4 x 2: W' = |Round(2 sin)| + |Round(4 cos)| = 1 + 3, H' = 3 + 1.
  const Bitmap small = Bitmap::Filled(4, 2, kBlack);
  RotateToBoundingSize(small, d, 45, quiet);
  ASSERT_EQ(d.width(), 4);
  ASSERT_EQ(d.height(), 4);
  // (0, 0): t = r = -3, u = Round(-4.24) = -4, v = 0: column 0, row 1 -> inside (black).
  ExpectGrey(d, 0, 0, 0);
  // (3, 0): t = 3, r = -3, u = Round(0) = 0, v = Round(-4.24) = -4: row 1 + (-5) div 2 = -1,
  // outside: white.
  ExpectGrey(d, 3, 0, 255);
}

TEST(RotateToBoundingSize, ReportsItsPhaseEvery50RowsAndStopsWithTheRowsDone) {
  // 1 x 101: rows 100, 50 and 0 report. An angle below 1 is the turn back (phase 3 of 3,
  // scaled by 95 %); 360 degrees keeps the size and is the first turn (phase 1).
  const Bitmap s = Coordinates(1, 101);
  Bitmap d;
  TestRun back;
  RotateToBoundingSize(s, d, 0, back);
  EXPECT_EQ(back.reports, (std::vector<Report>{{0, 100, 3, 3}, {47, 100, 3, 3}, {95, 100, 3, 3}}));
  EXPECT_EQ(back.pumps, 3);
  TestRun first;
  RotateToBoundingSize(s, d, 360, first);
  EXPECT_EQ(d, s);
  EXPECT_EQ(first.reports,
            (std::vector<Report>{{0, 100, 1, 3}, {50, 100, 1, 3}, {100, 100, 1, 3}}));

  // A preview serves the loop but reports nothing.
  TestRun preview;
  preview.ForPreview = true;
  RotateToBoundingSize(s, d, 360, preview);
  EXPECT_TRUE(preview.reports.empty());
  EXPECT_EQ(preview.pumps, 3);

  // Stopped at the second turn of the loop (row 50): rows 100..51 are done, the rest black.
  TestRun stopped;
  stopped.stopAtPump = 2;
  RotateToBoundingSize(s, d, 360, stopped);
  ASSERT_EQ(d.height(), 101);
  ExpectRgb(d, 0, 51, 0, 51, 7);
  ExpectGrey(d, 0, 50, 0);
  ExpectGrey(d, 0, 0, 0);
}

// ---- DrawHalftoneLines ----

TEST(DrawHalftoneLines, WhitePictureGetsOnlyEndPixelsInTheMixedEdgeColour) {
  // 13 x 12, P1 = 0: n = 4; bands while y0 < 12 - 4 - 2 - 1 = 5 (y0 = 0, 4), cells while
  // x0 <= 13 - 6 = 7 (x0 = 0, 4). m = 255, T = 0. P3 = 0: k = 255 * 100 div 165 = 154.
  // Column 0 of a band (c = 0): edge 255, pixels (154 + 255 + previous) div 3 at rows
  // yc and yc - 1. Then c = 1.1 (a = 25, edge = (154*25 + 230*255) div 255 = 245): the
  // first such column mixes with the previous edge, the next ones with 245: 214.
  const Bitmap a = Bitmap::Filled(13, 12, kWhite);
  Bitmap b = a;
  TestRun ctx;
  DrawHalftoneLines(a, b, 0, 0, ctx);
  const int band0[8] = {221, 218, 214, 214, 214, 214, 214, 214};  // previous edge: white
  const int band1[8] = {218, 218, 214, 214, 214, 214, 214, 214};  // previous edge: 245
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 13; ++x) {
      int v = 255;
      if (x < 8 && (y == 5 || y == 6)) v = band0[x];
      if (x < 8 && (y == 9 || y == 10)) v = band1[x];
      ExpectGrey(b, x, y, v);
    }
  EXPECT_EQ(ctx.reports, (std::vector<Report>{{0, 12, 2, 3}, {0, 12, 2, 3}}));

  // P3 = 100: the lines take the (white) sample colour; nothing visible changes.
  Bitmap white = a;
  DrawHalftoneLines(a, white, 0, 100, ctx);
  EXPECT_EQ(white, a);
}

TEST(DrawHalftoneLines, DarkCellsThickenWithMomentumInTheSampleColourMix) {
  // Flat (40, 20, 10), P1 = 0 (n = 4), P3 = 50: m = 110 div 4 = 27, T = 228 div 63 = 3,
  // k = q * 50 div 100 + 27 * 50 div 165 = (20 + 8, 10 + 8, 5 + 8).
  // Thickness per column: 0 -> 1.1 (floor), 1.37, 1.71, 2.12: column 4 is the first with a
  // pen line, rows yc - 1 .. yc = 5, 6 in k, its ends (c = 2.12, ceil(1.06) = 2) at rows 4, 7.
  const Bitmap a = Bitmap::Filled(10, 12, RgbColour(40, 20, 10));
  Bitmap b = Bitmap::Filled(10, 12, kWhite);
  RunContext quiet;
  DrawHalftoneLines(a, b, 0, 50, quiet);
  ExpectRgb(b, 4, 5, 28, 18, 13);
  ExpectRgb(b, 4, 6, 28, 18, 13);
  for (int x = 0; x < 4; ++x) ExpectGrey(b, x, 4, 255);  // columns 0..3 stay thinner
  ExpectGrey(b, 4, 3, 255);

  // Black, P3 = 100 (k = 0, T = 4). Edge colour e = (255 - a) for k = 0; the column's two
  // end pixels are (e + previous e) div 3:
  // col 0: c = 0,    a = 0,   e = 255, (255 + 255) div 3 = 170 at rows 6, 5
  // col 1: c = 1.1,  a = 25,  e = 230, (230 + 255) div 3 = 161 at rows 5, 6
  // col 2: c = 1.37, a = 94,  e = 161, (161 + 230) div 3 = 130
  // col 3: c = 1.71, a = 181, e = 74,  (74 + 161) div 3 = 78
  // col 4: c = 2.12, a = 30,  e = 225, (225 + 74) div 3 = 99 at rows 4, 7; black at 5, 6.
  const Bitmap black = Bitmap::Filled(10, 12, kBlack);
  Bitmap lines = Bitmap::Filled(10, 12, kWhite);
  DrawHalftoneLines(black, lines, 0, 100, quiet);
  const int ends[4] = {170, 161, 130, 78};
  for (int x = 0; x < 4; ++x) {
    ExpectGrey(lines, x, 5, ends[x]);
    ExpectGrey(lines, x, 6, ends[x]);
    ExpectGrey(lines, x, 4, 255);
    ExpectGrey(lines, x, 7, 255);
  }
  ExpectGrey(lines, 4, 4, 99);
  ExpectGrey(lines, 4, 5, 0);
  ExpectGrey(lines, 4, 6, 0);
  ExpectGrey(lines, 4, 7, 99);
}

TEST(DrawHalftoneLines, WideCellsCapTheLineAndClipTheLastBand) {
  // P1 = 255: n = 131. 200 x 200 black: one band (0 < 200 - 131 - 65 - 1 = 3), one cell
  // (x0 = 0 <= 200 - 196). T = 255 div (255 div 131) = 255, so the thickness rises to the cap
  // n - 1.5 = 129.5: half 64 -> pen rows 196 - 64 .. 196 + 63 (cut at row 199); the ends
  // (ceil 64.75 = 65) at rows 131 and 260 (outside); a = 127, e = 128, end pixel
  // (0 + 128 + 128) div 3 = 85.
  const Bitmap a = Bitmap::Filled(200, 200, kBlack);
  Bitmap b = Bitmap::Filled(200, 200, kWhite);
  RunContext quiet;
  DrawHalftoneLines(a, b, 255, 100, quiet);
  ExpectGrey(b, 130, 130, 255);
  ExpectGrey(b, 130, 131, 85);
  ExpectGrey(b, 130, 132, 0);
  ExpectGrey(b, 130, 199, 0);
  ExpectGrey(b, 131, 150, 255);  // beyond the only cell
}

TEST(DrawHalftoneLines, PicturesWithoutAWholeCellStayWhite) {
  // n = 4 needs 6 columns (x0 + n div 2 + n - 1) and 8 rows (0 < H - 7).
  for (const auto& [w, h] : {std::pair{5, 40}, {40, 7}, {1, 1}, {6, 7}}) {
    const Bitmap a = Bitmap::Filled(w, h, kBlack);
    Bitmap b = Bitmap::Filled(w, h, kWhite);
    RunContext quiet;
    DrawHalftoneLines(a, b, 0, 100, quiet);
    EXPECT_EQ(b, Bitmap::Filled(w, h, kWhite)) << w << "x" << h;
  }
  const Bitmap a = Bitmap::Filled(6, 8, kBlack);
  Bitmap b = Bitmap::Filled(6, 8, kWhite);
  RunContext quiet;
  DrawHalftoneLines(a, b, 0, 100, quiet);
  ExpectGrey(b, 0, 6, 170);  // the first column's end pixel, as in the black case above
}

// ---- The border ----

TEST(PadWithNeighbourStrips, CopiesTheStripsBesideTheMarginsInOrder) {
  // 3 x 2 -> 53 x 52; source pixel (x, y) has red x + 1, green y + 1.
  Bitmap s(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) s.setColour(x, y, RgbColour(x + 1, y + 1, 9));
  const Bitmap p = PadWithNeighbourStrips(s);
  ASSERT_EQ(p.width(), 53);
  ASSERT_EQ(p.height(), 52);
  ExpectRgb(p, 25, 25, 1, 1, 9);
  ExpectRgb(p, 0, 25, 1, 1, 9);  // left strip: column x from x + 25
  ExpectRgb(p, 2, 26, 3, 2, 9);
  ExpectGrey(p, 3, 25, 255);    // from column 28: white then
  ExpectRgb(p, 0, 0, 1, 1, 9);  // top strip: row y from y + 25
  ExpectRgb(p, 27, 1, 3, 2, 9);
  ExpectGrey(p, 0, 24, 255);
  // Right strip: 24 columns from 25, column 28 + i from 3 + i * 25 div 24: 51 <- 26.
  ExpectRgb(p, 51, 25, 2, 1, 9);
  ExpectGrey(p, 28, 25, 255);  // <- column 3, white since the left strip copied white there
  // Bottom strip: rows 27 + i from 2 + i * 25 div 24: 50 <- 25, 49 <- 24 (white by then).
  ExpectRgb(p, 51, 50, 2, 1, 9);
  ExpectRgb(p, 0, 50, 1, 1, 9);
  ExpectGrey(p, 0, 49, 255);
  // The last column and row stay white.
  for (int y = 0; y < 52; ++y) ExpectGrey(p, 52, y, 255);
  for (int x = 0; x < 53; ++x) ExpectGrey(p, x, 51, 255);
}

// ---- Driver and preview ----

struct HalftoneRun {
  Workspace ws;
  ParameterModel model;
  History history;
  TestRun ctx;
  DrawingRunOptions options;
  explicit HalftoneRun(Bitmap source) {
    ws.Source = std::move(source);
    ws.Drawing = ws.Source;
    model.CurrentStyle = 26;
  }
  RunResult Run() { return RunDrawing(ws, model, history, ctx, options); }
};

TEST(HalftoneRun, WhiteSourceStaysWhiteAtTheSourceSize) {
  // Every step of a white picture is white: border, turns, lines with P3 = 100, soften,
  // sharpen. 31 x 17 with the default angle of 45 degrees.
  HalftoneRun run(Bitmap::Filled(31, 17, kWhite));
  ASSERT_EQ(run.Run().status, RunStatus::Completed);
  EXPECT_EQ(run.ws.Drawing, Bitmap::Filled(31, 17, kWhite));
  EXPECT_EQ(run.history.DrawingCount(), 1);
  EXPECT_FALSE(run.ctx.Processing);
  // The run's reports around soften and the two sharpen passes.
  const std::vector<Report>& r = run.ctx.reports;
  const auto at = std::find(r.begin(), r.end(), Report{95, 100, 3, 3});
  ASSERT_LE(at + 4, r.end());
  EXPECT_EQ(
      std::vector<Report>(at, at + 4),
      (std::vector<Report>{{95, 100, 3, 3}, {97, 100, 3, 3}, {99, 100, 3, 3}, {100, 100, 3, 3}}));
}

TEST(HalftoneRun, StopKeepsTheSourceBeforeTheLinesAndWholeLinesAfter) {
  // Stopped at the first turn of the message loop: nothing is drawn, the source stays.
  const Bitmap source = reference::SampleFixture();
  HalftoneRun early(source);
  early.ctx.stopAtPump = 1;
  EXPECT_EQ(early.Run().status, RunStatus::Stopped);
  EXPECT_EQ(early.ws.Drawing, source);
  EXPECT_LE(early.ctx.pumps, 3);

  // Stopped while the lines are drawn (the fifth turn: one before the first turn, three in
  // it for 142 rows, then the first cell of band 0): the lines are finished and turned back
  // whole. A white source with P3 = 0 has grey lines and no black pixel; an unfinished turn
  // back would leave black rows.
  HalftoneRun late(Bitmap::Filled(60, 40, kWhite));
  late.model.ParamValues[26][2] = 0;
  late.ctx.stopAtPump = 5;
  EXPECT_EQ(late.Run().status, RunStatus::Stopped);
  ASSERT_EQ(late.ws.Drawing.width(), 60);
  ASSERT_EQ(late.ws.Drawing.height(), 40);
  bool grey = false, black = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const uint8_t v = late.ws.Drawing.pixel(x, y)[0];
      grey |= v < 255;
      black |= v == 0;
    }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(black);
}

TEST(HalftonePreview, HandsTheCropSizedPictureOverAndNothingWhenStopped) {
  Workspace ws;
  ws.Source = Bitmap::Filled(40, 40, kWhite);
  ParameterModel model;
  model.CurrentStyle = 26;
  const Bitmap crop = Bitmap::Filled(30, 30, kWhite);
  PreviewState state;
  TestRun ctx;
  ctx.Processing = false;
  DrawPreviewRegion(crop, crop, ws, model, ctx, state);
  EXPECT_EQ(state.result, crop);
  EXPECT_EQ(state.base, crop);

  // Stopped: nothing is handed over, so the base keeps what it held.
  PreviewState stopped;
  stopped.base = Bitmap::Filled(30, 30, kBlack);
  TestRun stopping;
  stopping.Processing = false;
  stopping.stopAtPump = 6;
  DrawPreviewRegion(crop, crop, ws, model, stopping, stopped);
  EXPECT_TRUE(stopping.StopRequested);
  EXPECT_EQ(stopped.base, Bitmap::Filled(30, 30, kBlack));
}

// ---- Reference and extremes ----

TEST(HalftoneReference, DefaultRunMatchesItsReference) {
  HalftoneRun run(reference::SampleFixture());
  run.model.ParamValues[26] = ParameterModel::ParamDefaults()[26];
  ASSERT_EQ(run.Run().status, RunStatus::Completed);
  reference::ExpectMatchesReference(run.ws.Drawing, "style26_sample64x48");
}

TEST(HalftoneSmoke, ExtremeParametersOnAwkwardSizes) {
  const Bitmap pictures[] = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                             Bitmap::Filled(2, 3, kBlack), Bitmap::Filled(7, 5, kWhite),
                             Bitmap::Filled(31, 2, RgbColour(90, 90, 90)), Coordinates(141, 97)};
  for (const Bitmap& picture : pictures) {
    for (bool atMax : {false, true}) {
      HalftoneRun run(picture);
      for (int i = 0; i < 5; ++i) {
        const ParamInfo& info = Style(26).params[i];
        run.model.ParamValues[26][i] = atMax ? info.max : info.min;
      }
      SCOPED_TRACE(testing::Message()
                   << atMax << " " << picture.width() << "x" << picture.height());
      ASSERT_EQ(run.Run().status, RunStatus::Completed);
      EXPECT_EQ(run.ws.Drawing.width(), picture.width());
      EXPECT_EQ(run.ws.Drawing.height(), picture.height());
    }
  }
}

}  // namespace
}  // namespace velloria
