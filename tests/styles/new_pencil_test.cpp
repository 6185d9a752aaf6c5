#include "styles/new_pencil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/filters.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

constexpr int kStyle = 23;

struct Params {
  int p[5];
};

Params Defaults() {
  Params p{};
  for (int i = 0; i < 5; ++i) p.p[i] = Style(kStyle).params[i].defaultValue;
  return p;
}

// Runs the style as its callers do: parameter 2 + 1.
Bitmap Draw(const Bitmap& source, const Params& p, RunContext& ctx) {
  Bitmap sketch;
  DrawNewPencilSketch(source, sketch, p.p[0], p.p[1] + 1, p.p[2], p.p[3], p.p[4], ctx);
  return sketch;
}

bool IsWhite(const Bitmap& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.colourAt(x, y) != kWhite) return false;
  return true;
}

// The done and total of a progress report.
std::pair<int, int> DoneAndTotal(const ProgressReport& r) { return {r[0], r[1]}; }

// Declared first: the first fill of the program-wide cache happens here.
TEST(PencilStrokeCache, FirstFillDropsTheStopRequestShowsFiveDotsAndIsNotRepeated) {
  PencilStrokeCache& cache = PencilStrokeCache::Program();
  ASSERT_FALSE(cache.Filled());
  TestRun ctx;
  ctx.StopRequested = true;
  cache.Fill(ctx);
  EXPECT_TRUE(cache.Filled());
  EXPECT_FALSE(ctx.StopRequested);
  EXPECT_EQ(ctx.pumps, 5);  // at 60, 120, 180, 240 and 300 degrees
  EXPECT_TRUE(ctx.reports.empty());

  TestRun again;
  again.StopRequested = true;
  cache.Fill(again);
  EXPECT_TRUE(again.StopRequested);
  EXPECT_EQ(again.pumps, 0);
}

TEST(PencilStrokeCache, EntriesAreTheTurnedStrokesBlurredOnEvenAngles) {
  RunContext fill;
  PencilStrokeCache& cache = PencilStrokeCache::Program();
  cache.Fill(fill);
  const Bitmap stroke = RepositoryBitmap(RepositoryPicture::StraightPencilStroke);
  const Bitmap stroke2 = RepositoryBitmap(RepositoryPicture::CurvedPencilStroke);
  for (const int q : {0, 1, 3, 30, 38, 325, 359}) {
    SCOPED_TRACE(q);
    Bitmap stretched = Bitmap::Filled(100, 100, kWhite);
    BilinearStretch(q % 3 == 0 ? stroke2 : stroke, stretched);
    Bitmap turned;
    RunContext quiet;
    quiet.ForPreview = true;
    RotateBitmap24(stretched, turned, q, quiet);
    if (q % 2 == 0) BlurImage(turned);
    // Only the 30-degree turn is larger (137 x 137); it is cut around its centre.
    const int shift = q == 30 ? 18 : 0;
    EXPECT_EQ(turned.width(), 100 + 2 * shift + (q == 30 ? 1 : 0));
    const Bitmap& entry = cache.Entry(q);
    ASSERT_EQ(entry.width(), 100);
    ASSERT_EQ(entry.height(), 100);
    int lead = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(entry.colourAt(x, y), turned.colourAt(x + shift, y + shift)) << x << "," << y;
        const uint8_t* p = entry.pixel(x, y);
        lead += p[0] <= 240 && p[1] <= 240 && p[2] <= 240;
      }
    EXPECT_GT(lead, 100);  // the stroke is there
  }
}

// One stroke by hand: a 3 x 3 picture has W*H div 200 = 0, so exactly one stroke is laid,
// at (1, 1); only columns 0..1 and rows 0..1 can be painted.
struct OneStrokeCase {
  const char* name;
  int p1, p4, p5;
  int lambda;  // P3, chosen so that the stroke has lead on the painted 2 x 2 corner
  bool edge;
};

TEST(DrawNewPencilSketch, OneStrokeOnATinyFlatPictureFollowsTheBlendFormulas) {
  const OneStrokeCase cases[] = {
      {"edge stroke (P1 = 0: every stroke is one)", 0, 10, 140, 20, true},
      {"edge stroke, pixel's own colour", 0, 10, 255, 20, true},
      {"hatching (P4 = 0: always drawn)", 255, 0, 140, 25, false},
      {"hatching, grey offsets", 255, 0, 0, 25, false},
  };
  const int red = 200, green = 100, blue = 50, o = (red + green + blue) / 3;
  const Bitmap source = Bitmap::Filled(3, 3, RgbColour(red, green, blue));
  RunContext fill;
  PencilStrokeCache::Program().Fill(fill);
  for (const OneStrokeCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const int lambda = tc.lambda;
    RunContext ctx;
    Bitmap sketch;
    DrawNewPencilSketch(source, sketch, tc.p1, 101, lambda, tc.p4, tc.p5, ctx);

    // Replay the draws.
    RandomGenerator g(1969);
    EXPECT_EQ(g.Random(1) + 1, 1);
    EXPECT_EQ(g.Random(1) + 1, 1);
    const int r = g.Random(2);
    int entry, side, grey, keep, base, divisor;
    if (tc.edge) {
      entry = r;  // flat: no gradient, angle 0
      side = g.Random(lambda) / 2 + 7;
      grey = o, keep = 4, base = 130, divisor = 3;
    } else {
      EXPECT_GE(g.Random(256 - o), g.Random(0));
      grey = o * 108 / 100;
      side = g.Random(lambda) + 7;
      entry = g.Random(100) < 15 ? g.Random(5) + red * 138 / 100 : 325 + g.Random(2);
      keep = 5, base = 115, divisor = 4;
    }
    Bitmap k(side, side);
    BilinearStretch(PencilStrokeCache::Program().Entry(entry), k);
    const int colour[3] = {blue, green, red};
    int painted = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        const int i = x - 1 + side / 2, j = y - 1 + side / 2;
        const uint8_t* p = k.pixel(i, j);
        const bool lead = p[0] <= 240 && p[1] <= 240 && p[2] <= 240;
        for (int ch = 0; ch < 3; ++ch) {
          int expected = 255;
          if (lead && x < 2 && y < 2) {
            const int f = (((255 - tc.p5) * grey + tc.p5 * colour[ch]) / 255 - base) / divisor;
            expected = (keep * 255 + (grey * 255 + (256 - grey) * p[ch]) / 256) / (keep + 1) + f;
            expected = std::clamp(expected, 0, 255);
          }
          EXPECT_EQ(sketch.pixel(x, y)[ch], expected) << x << "," << y << " channel " << ch;
        }
        painted += lead && x < 2 && y < 2;
      }
    EXPECT_GT(painted, 0);  // the fixture exercises the blend
  }
}

TEST(DrawNewPencilSketch, EdgeCasesOfTheParameters) {
  const Bitmap flat = Bitmap::Filled(40, 30, RgbColour(180, 90, 40));
  // A vertical step between columns 39 and 40: dark left, light right.
  Bitmap step = Bitmap::Filled(80, 30, RgbColour(230, 230, 230));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) step.setColour(x, y, RgbColour(40, 40, 40));
  Params p = Defaults();

  // P4 = 255 disables hatching: a flat picture has no edge, so it stays white.
  p.p[3] = 255;
  RunContext a;
  EXPECT_TRUE(IsWhite(Draw(flat, p, a)));
  // ... and on the step only edge strokes are drawn, near the edge.
  RunContext b;
  const Bitmap edges = Draw(step, p, b);
  EXPECT_FALSE(IsWhite(edges));
  // Strokes sit on columns 39 or 40 with L = 760 div 8 = 95, so a side of at most
  // 25*95 div 170 + 24 div 2 + 7 = 32: they reach columns 39 - 16 .. 40 + 15 at most.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      if (edges.colourAt(x, y) == kWhite) continue;
      EXPECT_GE(x, 23) << y;
      EXPECT_LE(x, 55) << y;
    }

  // P5 = 0: grey strokes, even on a coloured picture (the stroke pictures are grey).
  p = Defaults();
  p.p[0] = 0;
  p.p[4] = 0;
  RunContext c;
  const Bitmap grey = Draw(flat, p, c);
  bool anyStroke = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint8_t* q = grey.pixel(x, y);
      EXPECT_TRUE(q[0] == q[1] && q[1] == q[2]);
      anyStroke |= q[0] != 255;
    }
  EXPECT_TRUE(anyStroke);
  // P5 = 255: the pixel's own colour (red above blue).
  p.p[4] = 255;
  RunContext d;
  const Bitmap coloured = Draw(flat, p, d);
  bool redder = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) redder |= coloured.pixel(x, y)[2] > coloured.pixel(x, y)[0];
  EXPECT_TRUE(redder);
}

TEST(DrawNewPencilSketch, StopMidRunReturnsAtOnceWithThePartialSketch) {
  const Bitmap source = reference::SampleFixture();
  RunContext fill;
  PencilStrokeCache::Program().Fill(fill);
  TestRun full;
  const Bitmap complete = Draw(source, Defaults(), full);
  ASSERT_GT(full.pumps, 2);

  TestRun ctx;
  ctx.stopAtPump = 1;  // the first refresh of the stroke loop asks to stop
  const Bitmap partial = Draw(source, Defaults(), ctx);
  EXPECT_EQ(ctx.pumps, 1);
  ASSERT_FALSE(ctx.reports.empty());
  EXPECT_EQ(DoneAndTotal(ctx.reports.back()), std::make_pair(101, 100));
  EXPECT_FALSE(IsWhite(partial));
  EXPECT_NE(partial, complete);
  // Fewer strokes: lighter overall than the complete sketch.
  long partialSum = 0, completeSum = 0;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      for (int ch = 0; ch < 3; ++ch) {
        partialSum += partial.pixel(x, y)[ch];
        completeSum += complete.pixel(x, y)[ch];
      }
  EXPECT_GT(partialSum, completeSum);
}

TEST(DrawNewPencilSketch, ProgressAndPreviewRuns) {
  const Bitmap source = reference::SampleFixture();
  TestRun ctx;
  Draw(source, Defaults(), ctx);
  ASSERT_GE(ctx.reports.size(), 2u);
  // (W*H div 200) * (P2 + 1) with the caller's n, before the stroke length is added.
  EXPECT_EQ(DoneAndTotal(ctx.reports.front()), std::make_pair(0, 64 * 48 / 200 * 101));
  EXPECT_EQ(DoneAndTotal(ctx.reports.back()), std::make_pair(101, 100));
  const int total = 64 * 48 / 200 * (101 + 25 / 2);
  for (size_t i = 1; i + 1 < ctx.reports.size(); ++i) {
    EXPECT_EQ(ctx.reports[i][1], total);
    EXPECT_EQ(ctx.reports[i][0] % 2, 0);
  }

  TestRun preview(RunKind::Preview);
  preview.keepPictures = true;
  const Bitmap sketch = Draw(source, Defaults(), preview);
  for (const int percent : preview.liveViewPercents) EXPECT_EQ(percent, -1);
  ASSERT_GE(preview.liveViewPictures.size(), 2u);
  EXPECT_TRUE(IsWhite(preview.liveViewPictures.front()));  // the preview image is whitened first
  EXPECT_EQ(preview.liveViewPictures.front().width(), 220);
  EXPECT_EQ(preview.liveViewPictures.back(), sketch);  // the finished sketch is shown last
}

TEST(DrawNewPencilSketch, ExactReferenceAndRepeatableRuns) {
  const Bitmap source = reference::SampleFixture();
  RunContext ctx;
  ctx.random().setSeed(77);  // the style seeds the generator itself
  const Bitmap sketch = Draw(source, Defaults(), ctx);
  reference::ExpectMatchesReference(sketch, "style23_defaults");
  RunContext again;
  again.random().setSeed(5);
  EXPECT_EQ(Draw(source, Defaults(), again), sketch);
}

TEST(Style23Run, DriverHandsTheSketchOver) {
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ws.SilentMode = true;
  ParameterModel model;
  model.CurrentStyle = kStyle;
  History history;
  RunContext ctx;
  DrawingRunOptions options;
  options.RecordHistory = false;
  RunDrawing(ws, model, history, ctx, options);
  RunContext direct;
  EXPECT_EQ(ws.Drawing, Draw(ws.Source, Defaults(), direct));
}

TEST(NewPencilSmoke, ExtremeParametersOnTinyAndFlatPictures) {
  const std::vector<Bitmap> pictures = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                                        Bitmap::Filled(1, 9, RgbColour(0, 0, 0)),
                                        Bitmap::Filled(9, 1, kWhite),
                                        Bitmap::Filled(2, 7, RgbColour(128, 64, 32)),
                                        Bitmap::Filled(13, 11, RgbColour(90, 90, 90)),
                                        reference::SampleFixture()};
  Params low{}, high{};
  for (int i = 0; i < 5; ++i) {
    low.p[i] = Style(kStyle).params[i].min;
    high.p[i] = Style(kStyle).params[i].max;
  }
  for (const Params& p : {low, high}) {
    for (const Bitmap& picture : pictures) {
      SCOPED_TRACE(testing::Message()
                   << picture.width() << "x" << picture.height() << " P1 " << p.p[0]);
      RunContext ctx;
      const Bitmap sketch = Draw(picture, p, ctx);
      EXPECT_TRUE(sketch.sameSize(picture));
      // The last row and column are never painted.
      for (int y = 0; y < sketch.height(); ++y)
        EXPECT_EQ(sketch.colourAt(sketch.width() - 1, y), kWhite);
      for (int x = 0; x < sketch.width(); ++x)
        EXPECT_EQ(sketch.colourAt(x, sketch.height() - 1), kWhite);
    }
  }
}

}  // namespace
}  // namespace velloria
