// TexturedPencil (style 0's algorithm) against its formulas on tiny pictures, and the
// "Pencil sketch 1" driver: the 30 / -30 degree round trip, stopping, the reference picture.
#include "styles/pencil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/style_catalogue.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

constexpr int kStyle = 0;

// A width x height picture whose column 0 is `left` and the rest `rest`.
Bitmap LeftColumn(int width, int height, ColourValue left, ColourValue rest) {
  Bitmap b = Bitmap::Filled(width, height, rest);
  for (int y = 0; y < height; ++y) b.setColour(0, y, left);
  return b;
}

// Every output pixel except (0, 0) is white: the output is shifted one pixel up and left
// and its last two rows and columns stay white.
void ExpectWhiteExceptOrigin(const Bitmap& out) {
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      if (x == 0 && y == 0) continue;
      EXPECT_EQ(out.colourAt(x, y), kWhite) << x << "," << y;
    }
  }
}

TEST(TexturedPencil, EdgePixelFollowsTheFormula) {
  // c = (100, 150, 200), L = TL = BL = (250, 200, 120), T = c.
  // dL = (280 + 280) div 4 = 140, dT = (0 + 280) div 4 = 70; P2 = 30:
  // e = clamp(L - 60 - 140 - 70 + 255) = (235, 185, 105); s = 20*525 div 3 = 3500;
  // P3 = 80: (80*235 + 3500) div 100 = 223, (80*185 + 3500) div 100 = 183,
  // (80*105 + 3500) div 100 = 119.
  const Bitmap in = LeftColumn(3, 3, RgbColour(250, 200, 120), RgbColour(100, 150, 200));
  Bitmap out;
  RunContext ctx;
  TexturedPencil(in, out, 20, 30, 80, 127, 0, {}, ctx);
  ASSERT_EQ(out.width(), 3);
  ASSERT_EQ(out.height(), 3);
  EXPECT_EQ(out.colourAt(0, 0), RgbColour(223, 183, 119));
  ExpectWhiteExceptOrigin(out);
}

TEST(TexturedPencil, FlatPixelFollowsTheFormula) {
  // A flat (200, 100, 50) picture: g = (600 + 600 + 50) div 10 = 125. The first draw from
  // seed 1969 is Random(100) = 78 (< 92: the texture row stays row (1 mod 164) + 1 = 2,
  // the flag false), then three Random(1).
  RandomGenerator check(1969);
  ASSERT_EQ(check.Random(100), 78);
  const Bitmap& texture = RepositoryBitmap(RepositoryPicture::PencilTexture);
  const uint8_t* tp = texture.pixel(250, 2);
  const int t = (tp[0] + tp[1] + tp[2]) / 3;
  struct Case {
    int p3, p4, p5;
    bool soften;
  };
  for (const Case c : {Case{80, 160, 25, false}, Case{0, 0, 0, true}, Case{100, 255, 100, false},
                       Case{37, 127, 64, true}}) {
    // a = g - t + 2*(P4 - 127) + g*P5 div 64 - P5 (the flag is false, no half-grey lift);
    // q = (200, 100, 50), m = 350 div 3 = 116.
    const int a = 125 - t + 2 * (c.p4 - 127) + 125 * c.p5 / 64 - c.p5;
    auto mix = [&](int q) {
      const int colour = std::clamp(q + a, 0, 255), grey = std::clamp(116 + a, 0, 255);
      return (colour * c.p3 + grey * (100 - c.p3)) / 100;
    };
    const Bitmap in = Bitmap::Filled(3, 3, RgbColour(200, 100, 50));
    Bitmap out;
    RunContext ctx;
    SelfFinishing finish;
    finish.SoftenEdges = c.soften;
    TexturedPencil(in, out, 20, 100, c.p3, c.p4, c.p5, finish, ctx);
    const int r = mix(200), g = mix(100), b = mix(50);
    EXPECT_EQ(out.colourAt(0, 0), RgbColour(r, g, b)) << c.p3 << " " << c.p4;
    if (c.soften) {
      // The one softened pixel, (1, 1), is white (grey above 253): (2*255 + 7*255 + origin)
      // div 10 per channel.
      EXPECT_EQ(out.colourAt(1, 1),
                RgbColour((9 * 255 + r) / 10, (9 * 255 + g) / 10, (9 * 255 + b) / 10));
      out.setColour(1, 1, kWhite);
    }
    ExpectWhiteExceptOrigin(out);
    // One Random(100) and three Random(1) were drawn from the seed 1969.
    RandomGenerator after(1969);
    for (int i = 0; i < 4; ++i) after.next();
    EXPECT_EQ(ctx.random().seed(), after.seed());
  }
}

TEST(TexturedPencil, PaperTextureAndSoftenFollowTheirFormulas) {
  // A 6 x 5 white picture at P4 = 255 renders white (flat, a far above 255), so the output
  // is white everywhere. Soften: white pixels (grey 255 > 253) stay (2*255 + 8*255) div 10.
  // Texture at strength 50: d = 256, k = 20; pixel (x, y) >= (1, 1) becomes
  // clamp(255 + 256 - t*20 div 10) with t the tile at (x mod 4, y mod 3).
  Bitmap tile(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) tile.setColour(x, y, RgbColour(40 * x + 60 * y, 255, 0));
  const Bitmap in = Bitmap::Filled(6, 5, kWhite);
  Bitmap out;
  RunContext ctx;
  SelfFinishing finish{true, &tile, 50};
  TexturedPencil(in, out, 20, 100, 80, 255, 25, finish, ctx);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      if (x == 0 || y == 0) {
        EXPECT_EQ(out.colourAt(x, y), kWhite);
        continue;
      }
      const int tr = 40 * (x % 4) + 60 * (y % 3);
      EXPECT_EQ(out.colourAt(x, y), RgbColour(std::clamp(511 - tr * 2, 0, 255), 1, 255))
          << x << "," << y;
    }
}

TEST(TexturedPencil, AllFlatPictureIsTextureShadingAndRepeats) {
  // A flat grey picture has no edge: every pixel is texture shading, so the rows vary with
  // the texture; the same input gives the same output (the seed is set each run).
  const Bitmap in = Bitmap::Filled(40, 30, RgbColour(128, 128, 128));
  Bitmap first, second;
  RunContext ctx;
  ctx.random().setSeed(5);
  TexturedPencil(in, first, 20, 100, 80, 160, 25, {}, ctx);
  ctx.random().setSeed(77);
  TexturedPencil(in, second, 20, 100, 80, 160, 25, {}, ctx);
  EXPECT_EQ(first, second);
  int distinct = 0;
  for (int x = 1; x < 38; ++x) distinct += first.colourAt(x, 5) != first.colourAt(0, 5);
  EXPECT_GT(distinct, 0);
}

TEST(TexturedPencil, StopEndsTheRowsAtOnceAndKeepsThemDrawn) {
  const Bitmap in = Bitmap::Filled(20, 30, RgbColour(90, 90, 90));
  Bitmap full, stopped;
  RunContext plain;
  TexturedPencil(in, full, 20, 100, 80, 160, 25, {}, plain);
  TestRun ctx;
  ctx.stopAtPump = 6;  // the pump of row 6 stops: rows 1..5 are drawn into outputs 0..4
  TexturedPencil(in, stopped, 20, 100, 80, 160, 25, {}, ctx);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(stopped.colourAt(x, y), y < 5 ? full.colourAt(x, y) : kWhite) << x << "," << y;
}

class PencilDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { model.CurrentStyle = kStyle; }
  void Draw(const Bitmap& source, RunContext& ctx) {
    ws.Source = source;
    ws.UpdateSizes();
    DrawingRunOptions options;
    options.RecordHistory = false;
    options.Seed = 3;
    RunDrawing(ws, model, history, ctx, options);
  }
  Workspace ws;
  ParameterModel model;
  History history;
};

// A small picture of the program's sample scene.
TEST_F(PencilDriverTest, ReferencePicturesOfBothRotations) {
  for (const bool fast : {true, false}) {
    ws.ParallelogramBlitOk = fast;
    RunContext ctx;
    Draw(reference::SampleFixture(), ctx);
    reference::ExpectMatchesReference(ws.Drawing,
                                      fast ? "style00_sample" : "style00_sample_nearest");
  }
}

TEST_F(PencilDriverTest, RoundTripKeepsTheSourceSize) {
  for (const bool fast : {true, false})
    for (const auto& [w, h] :
         {std::pair{1, 1}, {1, 9}, {9, 1}, {2, 2}, {7, 5}, {33, 17}, {64, 48}}) {
      ws.ParallelogramBlitOk = fast;
      RunContext ctx;
      Draw(Bitmap::Filled(w, h, RgbColour(10 * w, 120, 7 * h)), ctx);
      EXPECT_EQ(ws.Drawing.width(), w) << fast;
      EXPECT_EQ(ws.Drawing.height(), h) << fast;
      EXPECT_EQ(ws.DrawingWidth, w);
      EXPECT_EQ(ws.DrawingHeight, h);
      EXPECT_FALSE(ctx.Processing);
    }
}

TEST_F(PencilDriverTest, ExtremeParametersOnDegeneratePictures) {
  const StyleInfo& info = Style(kStyle);
  for (const bool high : {false, true})
    for (const auto& [w, h] : {std::pair{1, 1}, {1, 12}, {12, 1}, {13, 11}}) {
      for (int i = 0; i < kParamCount; ++i)
        model.ParamValues[kStyle][i] = high ? info.params[i].max : info.params[i].min;
      model.Options.SoftenEdges = high;
      model.Options.Texture = high;
      model.Options.TextureStrength = high ? 100 : 0;
      ws.ParallelogramBlitOk = high;
      RunContext ctx;
      Draw(Bitmap::Filled(w, h, RgbColour(200, 30, 90)), ctx);
      EXPECT_EQ(ws.Drawing.width(), w);
      EXPECT_EQ(ws.Drawing.height(), h);
    }
}

TEST_F(PencilDriverTest, StopMidRunReturnsTheSourceSizedPartialDrawing) {
  for (const bool fast : {true, false}) {
    ws.ParallelogramBlitOk = fast;
    // The nearest-pixel turn pumps every 50 rows; the pencil pumps every row.
    TestRun ctx(RunKind::Quiet);
    ctx.stopAtPump = fast ? 20 : 25;
    Draw(Bitmap::Filled(200, 150, RgbColour(90, 90, 90)), ctx);
    EXPECT_TRUE(ctx.StopRequested);
    ASSERT_EQ(ws.Drawing.width(), 200);
    ASSERT_EQ(ws.Drawing.height(), 150);
    // The top of the drawing holds pencil strokes, the bottom is still white paper.
    int drawn = 0, white = 0;
    for (int x = 0; x < 200; ++x) {
      drawn += ws.Drawing.colourAt(x, 0) != kWhite;
      white += ws.Drawing.colourAt(x, 149) == kWhite;
    }
    EXPECT_GT(drawn, 0) << fast;
    EXPECT_EQ(white, 200) << fast;
  }
}

}  // namespace
}  // namespace velloria
