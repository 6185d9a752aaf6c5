#include "styles/pencil_strokes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "assets/repository.h"
#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/numeric.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using Params = std::array<int, 5>;

Params Minimum(int style) {
  Params p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].min;
  return p;
}
Params Maximum(int style) {
  Params p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].max;
  return p;
}

Bitmap Grey(int w, int h, int v) { return Bitmap::Filled(w, h, RgbColour(v, v, v)); }

bool AllGrey(const Bitmap& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const uint8_t* p = b.pixel(x, y);
      if (p[0] != p[1] || p[1] != p[2]) return false;
    }
  return true;
}

void RunWalking(Bitmap source, Bitmap& drawing, const Params& p, RunContext& ctx) {
  drawing = source;
  WalkingStrokes(source, drawing, p[0], p[1], p[2], p[3], p[4], ctx);
}

void RunGreedy(const Bitmap& source, Bitmap& drawing, const Params& p, RunContext& ctx,
               const GreedyStrokesSetup& setup = {}) {
  GreedyStrokes(source, drawing, p[0], p[1], p[2], p[3], p[4], setup, ctx);
}

// ---- The integer line ----

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<LinePoint> points;
};

TEST(BresenhamLine, HandWorkedSegments) {
  const LineCase cases[] = {
      {"horizontal", 0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"vertical upwards", 2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      // D = 2*1 - 4 = -2, 0, 2 (step: y+1, D = -6), -4, -2.
      {"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      // D = 2*1 - 3 = -1, 1 (step: x+1, D = -5), -3.
      {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      // Walked from its first end: not the mirror of the shallow case.
      {"shallow reversed", 4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {"single point", 5, 7, 5, 7, {{5, 7}}},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(BresenhamLine(c.x1, c.y1, c.x2, c.y2), c.points) << c.name;
}

// ---- The gain of a candidate stroke ----

Bitmap RedRow(std::vector<int> reds) {
  Bitmap b(static_cast<int>(reds.size()), 1);
  for (int x = 0; x < b.width(); ++x) b.setColour(x, 0, RgbColour(reds[x], 0, 0));
  return b;
}

TEST(StrokeGain, SumsUntilTheCandidateFallsBehind) {
  const std::vector<LinePoint> points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const Bitmap target = RedRow({100, 100, 100, 100});
  // Point 0: sc 10, sk 0; point 1: sc 10, sk 50, the candidate is behind: stop, 40.
  // Without the early stop the sum would be 250 - 10 = 240.
  EXPECT_EQ(StrokeGain(RedRow({110, 100, 100, 100}), RedRow({100, 150, 0, 0}), target, points), 40);
  // Never behind (equal sums continue): the whole stroke, 10 - 60 = -50.
  EXPECT_EQ(StrokeGain(RedRow({120, 80, 120, 100}), RedRow({100, 110, 100, 100}), target, points),
            -50);
  // Equal pictures: no gain.
  EXPECT_EQ(StrokeGain(target, target, target, points), 0);
}

// ---- Style 24 ----

TEST(WalkingStrokes, StopMidRunKeepsTheStrokesAndSkipsColouring) {
  // 200 x 100: n = Round(19000 * 1 * 0.5) = 9500 strokes, so a second progress stop
  // comes at stroke 7500; the stop request is raised by that pump.
  Bitmap source(200, 100);
  BilinearStretch(reference::SampleFixture(), source);
  Params p = ParameterModel::ParamDefaults()[24];
  p[4] = 200;  // colouring would tint the strokes
  RandomGenerator g(7);
  TestRun ctx(RunKind::Full, g);
  // Stops at the first visit to the message loop after the 3rd report.
  ctx.onPump = [](TestRun& run) {
    if (run.reports.size() >= 3) run.StopRequested = true;
  };
  Bitmap drawing;
  RunWalking(source, drawing, p, ctx);
  ASSERT_EQ(ctx.reports.size(), 4u);
  EXPECT_EQ(ctx.reports[0], (std::array<int32_t, 4>{0, 100, 1, 1}));
  EXPECT_EQ(ctx.reports[1], (std::array<int32_t, 4>{0, 9500, 1, 1}));
  EXPECT_EQ(ctx.reports[2], (std::array<int32_t, 4>{Round32(0.95 * 7500), 9500, 1, 1}));
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));
  EXPECT_TRUE(ctx.Processing);  // a stopped run leaves the flag to its driver
  EXPECT_TRUE(AllGrey(drawing));
  EXPECT_NE(drawing, Bitmap::Filled(200, 100, kWhite));
}

TEST(WalkingStrokes, FlatWhiteSourceHasNoStartAndStaysPaper) {
  // Every start would be refused (grey 255 is never below Random(255)); the run ends.
  for (const Params& p : {Minimum(24), Maximum(24)}) {
    RandomGenerator g(3);
    TestRun ctx(RunKind::Full, g);
    Bitmap drawing;
    RunWalking(Grey(9, 7, 255), drawing, p, ctx);
    EXPECT_EQ(drawing, Grey(9, 7, 255));
    EXPECT_FALSE(ctx.Processing);
  }
}

// ---- Style 31 ----

TEST(GreedyStrokes, DrawingEqualToTheTargetGetsOnlyTheShading) {
  // Grey 100 in columns 0..1, 170 in columns 2..4: the target equals the source, so no
  // stroke gains. At x = 1 and x = 2 (rows 1, 2) Gh = 256 * (100 - 170) = -17920, Gv = 0:
  // magnitude 17920, darkening 17920 div 1800 = 9. All pixels are below 540.
  Bitmap source = Grey(5, 4, 170);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) source.setColour(x, y, RgbColour(100, 100, 100));
  Bitmap drawing = source;
  Bitmap expected = source;
  for (int y = 1; y <= 2; ++y) {
    expected.setColour(1, y, RgbColour(91, 91, 91));
    expected.setColour(2, y, RgbColour(161, 161, 161));
  }
  Params p = ParameterModel::ParamDefaults()[31];
  p[2] = 0;  // 201 passes
  p[3] = 0;
  GreedyStrokesSetup setup;
  setup.startFromSource = false;
  RandomGenerator g(11);
  TestRun ctx(RunKind::Full, g);
  RunGreedy(source, drawing, p, ctx, setup);
  EXPECT_EQ(drawing, expected);
  EXPECT_EQ(ctx.reports.front(), (std::array<int32_t, 4>{0, 100, 1, 1}));
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));
  EXPECT_FALSE(ctx.Processing);
}

TEST(GreedyStrokes, StopMidRunKeepsTheStrokesAndSkipsShadingAndColouring) {
  const Bitmap source = reference::SampleFixture();
  Params p = ParameterModel::ParamDefaults()[31];
  p[3] = 200;  // colouring would tint the strokes
  RandomGenerator g(5);
  TestRun ctx(RunKind::Full, g);
  ctx.stopAtPump = 400;
  Bitmap drawing = source;
  RunGreedy(source, drawing, p, ctx);
  EXPECT_EQ(ctx.pumps, 400);
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));
  EXPECT_TRUE(ctx.Processing);
  EXPECT_TRUE(AllGrey(drawing));
  EXPECT_NE(drawing, Bitmap::Filled(64, 48, kWhite));
  // The stop came early: a finished run would differ.
  RandomGenerator g2(5);
  TestRun full(RunKind::Full, g2);
  Bitmap finished = source;
  RunGreedy(source, finished, ParameterModel::ParamDefaults()[31], full);
  EXPECT_NE(drawing, finished);
}

// ---- Both styles ----

TEST(PencilStrokes, ExtremeParametersOnDegeneratePictures) {
  // Pictures without an interior pixel draw no stroke; the flat ones draw everywhere or
  // nowhere. Style 31 at its maximum makes 30201 passes of up to 990 tries whatever the
  // size, so it runs on one flat picture only.
  struct Case {
    Bitmap picture;
    bool greedyAtMaximum;
  };
  const Case cases[] = {{Grey(1, 1, 0), true},  {Grey(1, 6, 30), true},  {Grey(6, 1, 200), true},
                        {Grey(2, 2, 90), true}, {Grey(3, 3, 10), false}, {Grey(5, 4, 0), false},
                        {Grey(5, 4, 128), true}};
  for (const Case& c : cases) {
    for (int style : {24, 31}) {
      for (const Params& p : {Minimum(style), Maximum(style)}) {
        if (style == 31 && p == Maximum(31) && !c.greedyAtMaximum) continue;
        RandomGenerator g(1);
        RunContext ctx(g);
        Bitmap drawing = c.picture;
        if (style == 24)
          RunWalking(c.picture, drawing, p, ctx);
        else
          RunGreedy(c.picture, drawing, p, ctx);
        EXPECT_TRUE(drawing.sameSize(c.picture))
            << style << " " << c.picture.width() << "x" << c.picture.height();
      }
    }
  }
}

TEST(PencilStrokesReferences, DefaultsOnTheSampleFixture) {
  {
    const Bitmap source = reference::SampleFixture();
    RandomGenerator g(1);
    RunContext ctx(g);
    ComputeMeanColour(source, ctx.MeanRed, ctx.MeanGreen, ctx.MeanBlue);
    Bitmap drawing;
    RunWalking(source, drawing, ParameterModel::ParamDefaults()[24], ctx);
    EXPECT_TRUE(AllGrey(drawing));  // colour intensity 0
    reference::ExpectMatchesReference(drawing, "style24_defaults");
  }
  {
    const Bitmap source = reference::SampleFixture();
    RandomGenerator g(1);
    RunContext ctx(g);
    Bitmap drawing = source;
    RunGreedy(source, drawing, ParameterModel::ParamDefaults()[31], ctx);
    EXPECT_TRUE(AllGrey(drawing));  // colour intensity 0
    reference::ExpectMatchesReference(drawing, "style31_defaults");
  }
}

}  // namespace
}  // namespace velloria
