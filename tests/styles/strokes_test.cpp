// The stroke styles: the 2 x 2 block merging and the level shift of Painting 3 (style 6),
// the stamp of one brush mark, the finishing shade, the size schedule, seeding, stopping
// and the edge cases of Painting 7 (style 15) and the oil pastel sketch (style 16), their
// drivers, reference pictures and parameter extremes.
#include "styles/strokes.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "imaging/colour.h"
#include "reference_images.h"
#include "styles/stamp_marks.h"
#include "styles/stamp_painters.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using Report = ProgressReport;

// The reports of the stamping phase (phase 2 of 2).
std::vector<Report> SecondPhase(const TestRun& run) {
  std::vector<Report> out;
  for (const Report& r : run.reports)
    if (r[2] == 2 && r[3] == 2) out.push_back(r);
  return out;
}

void ExpectPixel(const Bitmap& b, int x, int y, int r, int g, int bl) {
  EXPECT_EQ(b.colourAt(x, y), RgbColour(r, g, bl)) << "at " << x << "," << y;
}

StyleParams Defaults(int style) { return ParameterModel::ParamDefaults()[style]; }

StyleParams Extreme(int style, bool maximum) {
  const StyleInfo* info = FindStyle(style);
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = maximum ? info->params[i].max : info->params[i].min;
  return p;
}

// --- Style 6 ---------------------------------------------------------------------------

// 4 x 4: pass 0 visits only the block at (0, 0), pass 1 only the block at (1, 1).
// a = (100, 100, 100); b = (104, 100, 100): distance 2*4 = 8; c = (100, 110, 100): 10;
// d = (100, 100, 130): 30. T = P1 + 300 div 30 - 25 = P1 - 15.
TEST(MergeBlockPass, JoinsBelowTheThresholdAndRoundsTheMean) {
  struct Case {
    int p1;
    int bRed;
    std::array<int, 3> merged;
    bool bJoins, cJoins;
  };
  const Case cases[] = {
      // T = 20: b and c join, n = 3: red 304 div 3 = 101 rem 1 (not above 1), green 310 -> 103.
      {35, 104, {101, 103, 100}, true, true},
      // red 305 div 3 = 101 rem 2 > 1 -> 102.
      {35, 105, {102, 103, 100}, true, true},
      // T = 10: b (8) joins, c (10) does not: n = 2, red 204 div 2 = 102.
      {25, 104, {102, 100, 100}, true, false},
      // T = 8: distance equal to T does not join; nothing merges.
      {23, 104, {100, 100, 100}, false, false},
  };
  for (const Case& t : cases) {
    Bitmap b = Bitmap::Filled(4, 4, RgbColour(7, 7, 7));
    b.setColour(0, 0, RgbColour(100, 100, 100));
    b.setColour(1, 0, RgbColour(t.bRed, 100, 100));
    b.setColour(0, 1, RgbColour(100, 110, 100));
    b.setColour(1, 1, RgbColour(100, 100, 130));
    MergeBlockPass(b, 0, t.p1);
    SCOPED_TRACE(t.p1);
    ExpectPixel(b, 0, 0, t.merged[0], t.merged[1], t.merged[2]);
    if (t.bJoins)
      ExpectPixel(b, 1, 0, t.merged[0], t.merged[1], t.merged[2]);
    else
      ExpectPixel(b, 1, 0, t.bRed, 100, 100);
    if (t.cJoins)
      ExpectPixel(b, 0, 1, t.merged[0], t.merged[1], t.merged[2]);
    else
      ExpectPixel(b, 0, 1, 100, 110, 100);
    ExpectPixel(b, 1, 1, 100, 100, 130);
    ExpectPixel(b, 2, 2, 7, 7, 7);
  }
  // Pass 1 shifts the grid: only the block at (1, 1) merges on a 4 x 4 picture.
  Bitmap b = Bitmap::Filled(4, 4, RgbColour(60, 60, 60));
  b.setColour(1, 1, RgbColour(64, 60, 60));
  b.setColour(0, 0, RgbColour(66, 60, 60));
  MergeBlockPass(b, 1, 40);
  ExpectPixel(b, 1, 1, 61, 60, 60);  // (64 + 180) div 4 = 61
  ExpectPixel(b, 2, 2, 61, 60, 60);
  ExpectPixel(b, 3, 3, 60, 60, 60);
  ExpectPixel(b, 0, 0, 66, 60, 60);
}

TEST(MergeBlockPass, VeryLowP1MergesNothingAndTinyPicturesHaveNoBlocks) {
  Bitmap noise(9, 7);
  RandomGenerator g(3);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      noise.setColour(x, y, RgbColour(g.Random(256), g.Random(256), g.Random(256)));
  Bitmap merged = noise;
  MergeBlockPass(merged, 0, 0);  // T = (sum) div 30 - 25 <= 0
  EXPECT_EQ(merged, noise);
  for (auto [w, h] : {std::pair{1, 1}, {3, 3}, {2, 9}}) {
    Bitmap flat = Bitmap::Filled(w, h, RgbColour(50, 50, 50));
    flat.setColour(0, 0, RgbColour(52, 50, 50));
    Bitmap before = flat;
    MergeBlockPass(flat, 0, 255);
    EXPECT_EQ(flat, before) << w << "x" << h;
  }
}

// White stays white through softening, saturation and detail enhancement; P4 = 100 then
// lowers rows and columns from 1 by 27 (228) and the three sharpenings keep a flat area.
TEST(MergePaint, LevelShiftSkipsRowAndColumnZeroAndP3ZeroMakesOnePass) {
  for (int p3 : {0, 3}) {
    Bitmap input = Bitmap::Filled(12, 12, kWhite);
    Bitmap output;
    TestRun ctx;
    MergePaint(input, output, {35, 5, p3, 100, 0}, SelfFinishing{}, 2, 2, ctx);
    ExpectPixel(output, 8, 8, 228, 228, 228);
    ExpectPixel(output, 0, 5, 255, 255, 255);
    ExpectPixel(output, 5, 0, 255, 255, 255);
    std::vector<Report> passes;
    for (const Report& r : ctx.reports)
      if (r[1] == p3) passes.push_back(r);
    ASSERT_EQ(passes.size(), static_cast<size_t>(p3 + 1));
    EXPECT_EQ(passes.front(), (Report{0, p3, 2, 2}));
    EXPECT_EQ(passes.back(), (Report{p3, p3, 2, 2}));
  }
}

TEST(MergePaint, SeedsTheSequenceAndAStopBeforeTheCopyLeavesWhite) {
  Bitmap input = reference::SampleFixture();
  Bitmap output;
  RandomGenerator g(77);
  TestRun stopper(RunKind::Full, g);
  stopper.stopAtPump = 1;  // the first message-loop service after the saturation step
  MergePaint(input, output, Defaults(6), SelfFinishing{}, 1, 1, stopper);
  EXPECT_EQ(g.seed(), 1969u);
  EXPECT_EQ(output, Bitmap::Filled(64, 48, kWhite));
}

// --- The stamp -------------------------------------------------------------------------

// A 3 x 3 mark: centre red 0 (ink, painted), corner (0, 0) red 100 (ink on the outermost
// row: counted, not painted), (2, 0) red 249 (ink, outer), the rest 250 and more (paper).
StampMark TinyMark() {
  Bitmap m = Bitmap::Filled(3, 3, RgbColour(250, 0, 0));
  m.setColour(1, 1, RgbColour(0, 0, 0));
  m.setColour(0, 0, RgbColour(100, 0, 0));
  m.setColour(2, 0, RgbColour(249, 9, 9));
  m.setColour(0, 2, RgbColour(255, 255, 255));
  StampMark mark;
  mark.StretchFrom(m, 3);
  return mark;
}

TEST(Stamp, MeanErrorsAndPaintingWorkedByHand) {
  const StampMark mark = TinyMark();
  ASSERT_EQ(mark.inkCount(), 3);
  const Bitmap source = Bitmap::Filled(5, 5, RgbColour(60, 90, 120));
  Bitmap drawing = Bitmap::Filled(5, 5, kWhite);
  // Centre at (2, 2): the mark's corner lies at (1, 1); ink lands on (2, 2), (1, 1), (3, 1),
  // all interior: mean = the source colour.
  Stamp stamp(source, drawing, mark, 2, 2);
  stamp.Measure();
  EXPECT_EQ(stamp.Mean(), (RgbTriple{60, 90, 120}));
  EXPECT_EQ(stamp.CurrentError(), 3 * (195 + 165 + 135));
  // Only the centre is painted: (0*255 + 60*255) div 256 = 59, 89, 119: error 3. The two
  // outer ink pixels keep the drawing: 495 each.
  EXPECT_EQ(stamp.CandidateError(1 << 30), 3 + 2 * 495);
  EXPECT_GE(stamp.CandidateError(100), 100);  // stops once the limit is reached
  stamp.Apply();
  ExpectPixel(drawing, 2, 2, 59, 89, 119);
  ExpectPixel(drawing, 1, 1, 255, 255, 255);
  ExpectPixel(drawing, 3, 1, 255, 255, 255);
}

TEST(Stamp, PartlyOutsideThePictureAndMeanFromInteriorOnly) {
  const StampMark mark = TinyMark();
  Bitmap source = Bitmap::Filled(4, 4, RgbColour(60, 90, 120));
  source.setColour(0, 0, RgbColour(10, 20, 30));
  Bitmap drawing = Bitmap::Filled(4, 4, RgbColour(200, 200, 200));
  // Centre at (0, 0): the corner at (-1, -1); only the centre ink lands inside, on (0, 0),
  // which is not interior: no mean (0), the centre becomes keep*old div 256 = 0.
  Stamp stamp(source, drawing, mark, 0, 0);
  stamp.Measure();
  EXPECT_EQ(stamp.Mean(), (RgbTriple{0, 0, 0}));
  EXPECT_EQ(stamp.CurrentError(), 190 + 180 + 170);
  EXPECT_EQ(stamp.CandidateError(1 << 30), 10 + 20 + 30);
  stamp.Apply();
  ExpectPixel(drawing, 0, 0, 0, 0, 0);
  ExpectPixel(drawing, 1, 1, 200, 200, 200);

  // Centre at (1, 1): ink lands on (1, 1) (interior), (0, 0) and (2, 0) (border rows):
  // the mean is the source at (1, 1) alone; all three count in the errors.
  source.setColour(1, 1, RgbColour(61, 91, 121));
  Stamp inside(source, drawing, mark, 1, 1);
  inside.Measure();
  EXPECT_EQ(inside.Mean(), (RgbTriple{61, 91, 121}));
  EXPECT_EQ(inside.CurrentError(), (10 + 20 + 30) + (139 + 109 + 79) + (140 + 110 + 80));
}

// --- Finishing shade -------------------------------------------------------------------

// d = (100, 100, 100), s = (70, 130, 100), e = (255, 195, 0): r = 30 div 3 = 10,
// g = (30 + 120) div 3 = 50, b = 0 + 510, k = (10 + 50 + 170) div 3 = 76.
TEST(FinishingShade, WorkedByHandLastRowAndColumnUntouched) {
  for (auto [strength, value] : {std::pair{30, 93}, {255, 36}, {0, 100}}) {
    Bitmap source = Bitmap::Filled(2, 2, RgbColour(70, 130, 100));
    Bitmap layer = Bitmap::Filled(2, 2, RgbColour(255, 195, 0));
    Bitmap drawing = Bitmap::Filled(2, 2, RgbColour(100, 100, 100));
    FinishingShade(source, layer, drawing, strength);
    ExpectPixel(drawing, 0, 0, value, value, value);
    ExpectPixel(drawing, 1, 0, 100, 100, 100);
    ExpectPixel(drawing, 0, 1, 100, 100, 100);
    ExpectPixel(drawing, 1, 1, 100, 100, 100);
  }
  // Not below 0: a black layer gives k = (170 + 170 + 170) div 3 = 170, 255*170 div 300 = 144.
  Bitmap source = Bitmap::Filled(2, 2, RgbColour(9, 9, 9));
  Bitmap layer = Bitmap::Filled(2, 2, 0);
  Bitmap drawing = Bitmap::Filled(2, 2, RgbColour(9, 9, 9));
  FinishingShade(source, layer, drawing, 255);
  ExpectPixel(drawing, 0, 0, 0, 0, 0);
}

// --- Style 15 --------------------------------------------------------------------------

RandomStrokesSetup PlainSetup() {
  RandomStrokesSetup setup;
  setup.firstPassMode = false;
  return setup;
}

// 30 x 20, P3 = 1: B = 300 div 1 * 4 = 1200, so N = 0 at every size and each stroke
// shrinks the mark; the mark change after each shrink reports (S0 - S, S0 - m).
TEST(DrawRandomStrokes, SizeScheduleEndsBelowSmallestPlusFive) {
  struct Case {
    int p1, p2;
    bool doubled;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      // P1 = P2 = 40: S0 = 46, one shrink to 41 < 45 ends it: the largest size only.
      {40, 40, false, {41}},
      // P1 above P2 counts as P2.
      {90, 40, false, {41}},
      {10, 40, false, {41, 36, 32, 28, 25, 22, 19, 17, 15, 13}},
      // "x 2": S0 = 40*194 div 100 + 5 = 82.
      {40, 40, true, {73, 65, 58, 52, 46, 41}},
  };
  for (const Case& t : cases) {
    Bitmap source = reference::SampleFixture();
    Bitmap small(30, 20);
    BilinearStretch(source, small);
    Bitmap drawing;
    TestRun ctx;
    RandomStrokesSetup setup = PlainSetup();
    setup.doubleSize = t.doubled;
    DrawRandomStrokes(small, drawing, {t.p1, t.p2, 1, 30, 190}, setup, ctx);
    const int s0 = t.doubled ? 82 : 46;
    const int m = std::min(t.p1, t.p2);
    std::vector<Report> expected;
    for (int s : t.sizes) expected.push_back({s0 - s, s0 - m, 2, 2});
    expected.push_back({s0, s0, 2, 2});
    EXPECT_EQ(SecondPhase(ctx), expected) << t.p1 << " " << t.p2;
    EXPECT_FALSE(ctx.Processing);
    EXPECT_EQ(drawing.width(), 30);
  }
}

// Without first-pass mode every stamp on a white source is rejected (its candidate adds
// error, the allowance is 0) and the shade of a flat contour layer and an equal drawing
// is 0: the drawing is the white paper.
TEST(DrawRandomStrokes, SourceLikeThePaperGetsNoStroke) {
  Bitmap source = Bitmap::Filled(40, 30, kWhite);
  Bitmap drawing;
  TestRun ctx;
  DrawRandomStrokes(source, drawing, {10, 30, 20, 255, 190}, PlainSetup(), ctx);
  EXPECT_EQ(drawing, Bitmap::Filled(40, 30, kWhite));
  ASSERT_FALSE(SecondPhase(ctx).empty());
  EXPECT_EQ(SecondPhase(ctx).back(), (Report{36, 36, 2, 2}));
}

TEST(DrawRandomStrokes, SeedsItselfAndChangesTheSourceInPlace) {
  const Bitmap fixture = reference::SampleFixture();
  Bitmap a, b;
  {
    Bitmap s = fixture;
    RandomGenerator g(5);
    RunContext ctx(g);
    DrawRandomStrokes(s, a, Defaults(15), RandomStrokesSetup{}, ctx);
    EXPECT_NE(s, fixture);  // details enhanced by 10
  }
  {
    Bitmap s = fixture;
    RandomGenerator g(123456);
    RunContext ctx(g);
    DrawRandomStrokes(s, b, Defaults(15), RandomStrokesSetup{}, ctx);
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Bitmap::Filled(64, 48, kWhite));
}

TEST(DrawRandomStrokes, FrameSubStepPreviewDoesNothing) {
  Bitmap source = reference::SampleFixture();
  const Bitmap before = source;
  Bitmap drawing = Bitmap::Filled(3, 3, 0);
  RunContext ctx;
  ctx.ForPreview = true;
  ctx.ProgressMuted = true;
  DrawRandomStrokes(source, drawing, Defaults(15), RandomStrokesSetup{}, ctx);
  EXPECT_EQ(source, before);
  EXPECT_EQ(drawing, Bitmap::Filled(3, 3, 0));
}

TEST(DrawRandomStrokes, CustomBrushReplacesTheSheetTiles) {
  const Bitmap disc = RepositoryBitmap(RepositoryPicture::CustomBrush);
  Bitmap a, b;
  Bitmap s1 = reference::SampleFixture(), s2 = s1;
  RunContext c1, c2;
  DrawRandomStrokes(s1, a, Defaults(15), RandomStrokesSetup{}, c1);
  RandomStrokesSetup custom;
  custom.customBrush = &disc;
  DrawRandomStrokes(s2, b, Defaults(15), custom, c2);
  EXPECT_NE(a, b);
}

// The stop is requested from a message-loop service half way through the painting: at
// most one more service follows (a stamp can serve the loop twice before its stop test),
// the progress display is closed and what was painted stays.
TEST(StampingPainters, StopEndsPromptlyWithThePartialDrawing) {
  const Bitmap& pencil = RepositoryBitmap(RepositoryPicture::OilPastelStroke);
  auto paint = [&](bool pastel, TestRun& ctx) {
    Bitmap s = reference::SampleFixture(), d;
    if (pastel)
      PastelStrokes(s, d, Defaults(16), pencil, kWhite, SelfFinishing{}, ctx);
    else
      DrawRandomStrokes(s, d, Defaults(15), RandomStrokesSetup{}, ctx);
    return d;
  };
  for (bool pastel : {false, true}) {
    SCOPED_TRACE(pastel ? "pastel" : "random strokes");
    TestRun quiet;
    const Bitmap full = paint(pastel, quiet);
    ASSERT_GT(quiet.pumps, 8);
    TestRun stopper;
    stopper.stopAtPump = quiet.pumps / 2;
    const Bitmap partial = paint(pastel, stopper);
    EXPECT_LE(stopper.pumps, stopper.stopAtPump + 1);
    EXPECT_EQ(stopper.reports.back(), (Report{101, 100, 1, 1}));
    EXPECT_NE(partial, full);
    EXPECT_NE(partial, Bitmap::Filled(64, 48, kWhite));
  }
}

// --- Style 16 --------------------------------------------------------------------------

TEST(PastelStrokes, FirstParameterAtOrAboveTheSecondCountsAsTheSecond) {
  // P1 >= P2 = 40: S0 = 46 shrinks once to 41 < 45. P1 = 10: down to 13 < 15.
  for (auto [p1, sizes] : {std::pair{40, std::vector<int>{41}},
                           {200, std::vector<int>{41}},
                           {10, std::vector<int>{41, 36, 32, 28, 25, 22, 19, 17, 15, 13}}}) {
    Bitmap source(30, 20);
    BilinearStretch(reference::SampleFixture(), source);
    Bitmap drawing;
    TestRun ctx;
    PastelStrokes(source, drawing, {p1, 40, 0, 100, 200},
                  RepositoryBitmap(RepositoryPicture::OilPastelStroke), kWhite, SelfFinishing{},
                  ctx);
    std::vector<Report> expected;
    const int m = std::min(p1, 40);
    for (int s : sizes) expected.push_back({46 - s, 46 - m, 2, 2});
    expected.push_back({46, 46, 2, 2});
    EXPECT_EQ(SecondPhase(ctx), expected) << p1;
    EXPECT_FALSE(ctx.Processing);
  }
}

TEST(PastelStrokes, ContinuesTheProgramSequenceOnThePaper) {
  Bitmap a, b;
  for (auto [seed, out] : {std::pair<uint32_t, Bitmap*>{1, &a}, {2, &b}}) {
    Bitmap s = reference::SampleFixture();
    RandomGenerator g(seed);
    RunContext ctx(g);
    PastelStrokes(s, *out, Defaults(16), RepositoryBitmap(RepositoryPicture::OilPastelStroke),
                  RgbColour(250, 240, 200), SelfFinishing{}, ctx);
  }
  EXPECT_NE(a, b);
  // The last row is neither stamped inside nor shaded: where no stamp reached it the paper
  // shows, raised by the final saturation and detail steps only.
  EXPECT_NE(a, Bitmap::Filled(64, 48, RgbColour(250, 240, 200)));
}

// --- All three: extremes, references, drivers -----------------------------------------

TEST(StrokeStyles, ParameterExtremesOnAwkwardSizes) {
  const Bitmap& pencil = RepositoryBitmap(RepositoryPicture::OilPastelStroke);
  for (bool maximum : {false, true})
    for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {7, 5}, {31, 2}, {141, 97}}) {
      SCOPED_TRACE(testing::Message() << (maximum ? "max " : "min ") << w << "x" << h);
      Bitmap source(w, h);
      BilinearStretch(reference::SampleFixture(), source);
      {
        Bitmap s = source;
        RunContext ctx;
        MedianMergePaint(s, Extreme(6, maximum), SelfFinishing{true, nullptr, 0}, 2, ctx);
        EXPECT_EQ(s.width(), w);
      }
      {
        Bitmap s = source, d;
        RunContext ctx;
        RandomStrokesSetup setup;
        setup.doubleSize = maximum;
        setup.tripled = maximum;
        DrawRandomStrokes(s, d, Extreme(15, maximum), setup, ctx);
        EXPECT_EQ(d.width(), w);
        EXPECT_EQ(d.height(), h);
      }
      {
        Bitmap s = source, d;
        RunContext ctx;
        PastelStrokes(s, d, Extreme(16, maximum), pencil, kWhite, SelfFinishing{true, nullptr, 0},
                      ctx);
        EXPECT_EQ(d.width(), w);
      }
    }
}

TEST(StrokeStyles, ReferencePictures) {
  {
    Bitmap s = reference::SampleFixture();
    RunContext ctx;
    MedianMergePaint(s, Defaults(6), SelfFinishing{}, 2, ctx);
    reference::ExpectMatchesReference(s, "style6_sample64x48");
  }
  {
    Bitmap s = reference::SampleFixture(), d;
    RandomGenerator g(1);
    RunContext ctx(g);
    DrawRandomStrokes(s, d, Defaults(15), RandomStrokesSetup{}, ctx);
    reference::ExpectMatchesReference(d, "style15_sample64x48");
  }
  {
    Bitmap s = reference::SampleFixture(), d;
    RandomGenerator g(1);
    RunContext ctx(g);
    PastelStrokes(s, d, Defaults(16), RepositoryBitmap(RepositoryPicture::OilPastelStroke), kWhite,
                  SelfFinishing{}, ctx);
    reference::ExpectMatchesReference(d, "style16_sample64x48");
  }
}

struct DriverCase {
  Workspace ws;
  ParameterModel model;
  History history;
  TestRun ctx;
  DrawingRunOptions options;
  DriverCase(int style, StyleParams p) {
    ws.Source = reference::SampleFixture();
    ws.Drawing = Bitmap::Filled(10, 10, 0);
    model.CurrentStyle = style;
    model.ParamValues[style] = p;
    options.Seed = 1;
  }
  RunResult Run() { return RunDrawing(ws, model, history, ctx, options); }
};

TEST(StrokeDrivers, SizeHistoryAndParameterRules) {
  for (int style : {6, 15, 16}) {
    SCOPED_TRACE(style);
    StyleParams p = Defaults(style);
    if (style != 6) p[0] = 230;  // above P2 = 200
    DriverCase run(style, p);
    ASSERT_EQ(run.Run().status, RunStatus::Completed);
    EXPECT_EQ(run.ws.Drawing.width(), 64);
    EXPECT_EQ(run.ws.Drawing.height(), 48);
    EXPECT_EQ(run.history.DrawingCount(), 1);
    EXPECT_FALSE(run.ctx.Processing);
    // Painting 7 moves its first slider down to the second; the oil pastel leaves it.
    if (style == 15) EXPECT_EQ(run.model.ParamValues[style][0], 200);
    if (style == 16) EXPECT_EQ(run.model.ParamValues[style][0], 230);
  }
  // Style 6 draws the chain on a source copy and hands nothing over; style 15 paints from
  // the source itself, whose details it enhances.
  DriverCase six(6, Defaults(6));
  six.Run();
  Bitmap expected = reference::SampleFixture();
  RunContext quiet;
  MedianMergePaint(expected, Defaults(6), SelfFinishing{}, 2, quiet);
  EXPECT_EQ(six.ws.Drawing, expected);
  EXPECT_EQ(six.ws.Source, reference::SampleFixture());

  DriverCase fifteen(15, Defaults(15));
  fifteen.Run();
  EXPECT_NE(fifteen.ws.Source, reference::SampleFixture());

  // The MAX shortcut on parameter 3 triples the stroke budget.
  DriverCase tripled(15, Defaults(15));
  tripled.model.ParamValues[15][2] = 100;
  DriverCase plain(15, Defaults(15));
  plain.model.ParamValues[15][2] = 100;
  ASSERT_TRUE(tripled.model.ApplyMaxShortcut(2));
  EXPECT_TRUE(tripled.model.MaxShown(2));
  tripled.Run();
  plain.Run();
  EXPECT_NE(tripled.ws.Drawing, plain.ws.Drawing);
}

// The previews compute on copies of the region with the preview flags: the source stays,
// Painting 7 and the oil pastel lower parameter 1 to parameter 2, and the result is the
// style's algorithm on the region (Painting 3 in one phase) handed over (no options on).
TEST(StrokePreviews, RegionCopiesAndParameterRules) {
  for (int style : {6, 15, 16}) {
    SCOPED_TRACE(style);
    Workspace ws;
    ws.Source = reference::SampleFixture();
    ws.Drawing = ws.Source;
    ParameterModel model;
    model.CurrentStyle = style;
    model.ParamValues[style] = Defaults(style);
    if (style != 6) model.ParamValues[style][0] = 240;
    RandomGenerator g(9);
    RunContext ctx(g);
    PreviewState state;
    ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
    EXPECT_EQ(ws.Source, reference::SampleFixture());
    const Bitmap crop = PreviewCrop(ws.Source, state.view);
    EXPECT_TRUE(state.result.sameSize(crop));
    if (style == 15) EXPECT_EQ(model.ParamValues[style][0], 200);
    if (style == 16) EXPECT_EQ(model.ParamValues[style][0], 240);
    Bitmap expected = crop;
    RandomGenerator same(9);  // style 16 continues the sequence from where the run found it
    RunContext quiet(same);
    quiet.ForPreview = true;
    if (style == 6) {
      MedianMergePaint(expected, Defaults(6), SelfFinishing{}, 1, quiet);
    } else {
      StyleParams p = Defaults(style);
      p[0] = style == 15 ? 200 : 240;  // as lowered; the pastel takes min(P1, P2) itself
      Bitmap s = crop;
      if (style == 15)
        DrawRandomStrokes(s, expected, p, RandomStrokesSetup{}, quiet);
      else
        PastelStrokes(s, expected, p, RepositoryBitmap(RepositoryPicture::OilPastelStroke), kWhite,
                      {}, quiet);
    }
    EXPECT_EQ(state.result, expected);
  }
}

}  // namespace
}  // namespace velloria
