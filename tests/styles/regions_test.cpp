#include "styles/regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "reference_images.h"
#include "styles/cartoon.h"
#include "styles/region_pass.h"
#include "styles/strokes.h"
#include "styles/vivify.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

// The generator after `draws` draws from `seed`.
RandomGenerator After(uint32_t seed, int draws) {
  RandomGenerator g(seed);
  for (int i = 0; i < draws; ++i) g.next();
  return g;
}

void ExpectPixel(const Bitmap& b, int x, int y, int r, int g, int bl) {
  const uint8_t* p = b.pixel(x, y);
  EXPECT_EQ(p[2], r) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[0], bl) << x << "," << y;
}

int CountNonWhite(const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += !IsWhite(b.pixel(x, y));
  return n;
}

// Paper arrays with patterns of our own and hand-set means.
const PaperTextures& TestPapers() {
  static const PaperTextures papers = [] {
    PaperTextures t;
    for (int x = 0; x < PaperArray::kColumns; ++x)
      for (int y = 0; y < PaperArray::kRows; ++y) {
        t.WatercolorPaper.at(x, y) = static_cast<uint8_t>((x * 7 + y * 13) % 256);
        t.ImpastoPaper.at(x, y) = static_cast<uint8_t>((x * 37 + y * 71) % 200);
      }
    t.WatercolorPaperMean = 100;
    t.ImpastoPaperMean = 90;
    return t;
  }();
  return papers;
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

struct Pass {
  Bitmap source, output, mask;
  explicit Pass(Bitmap s)
      : source(std::move(s)),
        output(Bitmap::Filled(source.width(), source.height(), kWhite)),
        mask(Bitmap::Filled(source.width(), source.height(), kWhite)) {}
  bool Run(const RegionPassSettings& settings, RunContext& ctx) {
    return RunRegionPass(source, output, mask, settings, ctx);
  }
};

RegionPassSettings CartoonSettings(int p1, int p2) {
  RegionPassSettings s;
  s.strength = p1;
  s.simplification = p2;
  return s;
}

// ---- Region pass ----

TEST(RegionPass, FlatPictureIsOneRegionInItsMeanColour) {
  // 20 x 10 = 200 pixels: the first seed collects everything (distance 0 < T); the mean
  // divides by n + 1 = 201: 100*200 div 201 = 99, 150*200 div 201 = 149, 200*200 div 201 = 199.
  // Then the coverage is reached and the next seed finds no free pixel in 151 tries.
  const Bitmap flat = Bitmap::Filled(20, 10, RgbColour(100, 150, 200));
  {
    Pass pass(flat);
    TestRun ctx(RunKind::Full, 3u);
    EXPECT_TRUE(pass.Run(CartoonSettings(255, 0), ctx));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) ExpectPixel(pass.output, x, y, 99, 149, 199);
    EXPECT_EQ(ctx.random().seed(), After(3, 2 + 302).seed());
    EXPECT_EQ(pass.mask, Bitmap::Filled(20, 10, kWhite));  // cleared around the seed
  }
  {
    // With a paper: the mean jittered by Random(24) - 8 and shaded by the paper value at
    // ((m.R + k + x) mod 1023, (m.R + y0 + y) mod 767), capped at 254.
    Pass pass(flat);
    TestRun ctx(RunKind::Full, 3u);
    RegionPassSettings settings = CartoonSettings(255, 0);
    settings.paper = &TestPapers().WatercolorPaper;
    settings.paperMean = 100;
    settings.paperStrength = 70;
    EXPECT_TRUE(pass.Run(settings, ctx));
    RandomGenerator g(3);
    const int k = g.Random(19), y0 = g.Random(9);
    const int d = g.Random(24) - 8;
    const int mr = Clamp(99 + d, 0, 255), mg = Clamp(149 + d, 0, 255), mb = Clamp(199 + d, 0, 255);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const int t = TestPapers().WatercolorPaper.at((mr + k + x) % 1023, (mr + y0 + y) % 767);
        const int shade = ((100 - t) * 2 * 70) / 255;
        ExpectPixel(pass.output, x, y, Clamp(mr + shade, 0, 254), Clamp(mg + shade, 0, 254),
                    Clamp(mb + shade, 0, 254));
      }
    EXPECT_EQ(ctx.random().seed(), After(3, 3 + 302).seed());
  }
}

TEST(RegionPass, NearWhiteSourceOffersNoSeed) {
  Bitmap source(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) source.setColour(x, y, RgbColour(250 + (x + y) % 6, 255, 252));
  Pass pass(source);
  TestRun ctx(RunKind::Full, 9u);
  EXPECT_TRUE(pass.Run(CartoonSettings(255, 255), ctx));
  EXPECT_EQ(pass.output, Bitmap::Filled(6, 5, kWhite));
  EXPECT_EQ(ctx.random().seed(), After(9, 302).seed());  // 151 tries of two draws
}

TEST(RegionPass, SeedWhoseFirstRingsCollectNothingPaintsNothing) {
  // Vertical stripes, P2 = 0: ring 1 finds one equal pixel above and one below (B = 2 < 4),
  // so R = 1 for every seed; all (8 + 6) * 100 + 1 seeds are tried and nothing is painted.
  Bitmap stripes(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      stripes.setColour(x, y, x % 2 ? RgbColour(200, 200, 200) : RgbColour(0, 0, 0));
  Pass pass(stripes);
  TestRun ctx(RunKind::Full, 4u);
  EXPECT_TRUE(pass.Run(CartoonSettings(255, 0), ctx));
  EXPECT_EQ(pass.output, Bitmap::Filled(8, 6, kWhite));
  EXPECT_EQ(ctx.random().seed(), After(4, 2 * 1401).seed());
  EXPECT_NE(pass.mask, Bitmap::Filled(8, 6, kWhite));  // the marks of such seeds stay
  EXPECT_EQ(ctx.pumps, 1401);                          // once per seed while hidden
}

TEST(RegionPass, LaterSeedsAreMoreTolerantAndFasterSoInAPreview) {
  // Stripes one red step apart, P2 = 0: T = 1 + ((P2 + 1) * j) shr s. Until T reaches 2
  // every seed stops at ring 1; the first seed with T = 2 (j = 512 in a run, s = 9; j = 32
  // in a preview, s = 5) takes the whole picture, and the next seed finds no free pixel.
  Bitmap stripes(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      stripes.setColour(x, y, x % 2 ? RgbColour(101, 100, 100) : RgbColour(100, 100, 100));
  for (const bool processing : {true, false}) {
    SCOPED_TRACE(processing);
    Pass pass(stripes);
    TestRun ctx(RunKind::Full, 12u);
    ctx.Processing = processing;
    EXPECT_TRUE(pass.Run(CartoonSettings(255, 0), ctx));
    const int firstPainted = processing ? 512 : 32;
    EXPECT_EQ(ctx.random().seed(), After(12, 2 * (firstPainted + 1) + 302).seed());
    // 48 pixels, half of them one red step up: 4824 div 49 = 98 red, 4800 div 49 = 97 else.
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) ExpectPixel(pass.output, x, y, 98, 97, 97);
  }
}

TEST(RegionPass, FloodFillConnectsLeftRightUpAndDownOnly) {
  // A diagonal line on a near-white ground (never a seed). A seed at (i, i) grows while
  // both ends of the line lie on its rings (B = 4), so R = min(i, 11 - i) + 1, and the
  // 4-connected fill of the mask marks the seed alone: diagonal neighbours do not connect.
  // The pass is stopped at the next seed, after the first region is painted.
  Bitmap source = Bitmap::Filled(12, 12, RgbColour(252, 252, 252));
  for (int i = 0; i < 12; ++i) source.setColour(i, i, RgbColour(10, 20, 30));
  Pass pass(source);
  TestRun ctx(RunKind::Full, 11u);
  ctx.onPump = [&](TestRun& c) {
    if (CountNonWhite(pass.output) > 0) c.StopRequested = true;
  };
  EXPECT_FALSE(pass.Run(CartoonSettings(255, 0), ctx));
  ASSERT_EQ(CountNonWhite(pass.output), 1);
  for (int i = 0; i < 12; ++i) {
    if (IsWhite(pass.output.pixel(i, i))) continue;
    EXPECT_GE(i, 3);
    EXPECT_LE(i, 8);
    ExpectPixel(pass.output, i, i, 5, 10, 15);  // the sum divided by n + 1 = 2
  }
  EXPECT_TRUE(ctx.Processing);  // a stop leaves Processing alone
}

TEST(RegionPass, CoverageEndsThePassAtP1Halved) {
  // 20 x 14 = 280 pixels (share unit 280 div 140 = 2), two flat halves of 140 pixels each.
  // After the first half the share is 140 div 2 = 70: P1 = 139 (limit 69) ends the pass,
  // P1 = 140 (limit 70) goes on to the second half.
  Bitmap halves(20, 14);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 20; ++x)
      halves.setColour(x, y, x < 10 ? RgbColour(40, 80, 120) : RgbColour(200, 100, 50));
  for (const int p1 : {139, 140}) {
    SCOPED_TRACE(p1);
    Pass pass(halves);
    TestRun ctx(RunKind::Full, 21u);
    EXPECT_TRUE(pass.Run(CartoonSettings(p1, 0), ctx));
    EXPECT_EQ(CountNonWhite(pass.output), p1 == 139 ? 140 : 280);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 20; ++x) {
        if (IsWhite(pass.output.pixel(x, y))) continue;
        // 40*140 div 141 = 39, 80*140 div 141 = 79, 120*140 div 141 = 119; 198, 99, 49.
        if (x < 10)
          ExpectPixel(pass.output, x, y, 39, 79, 119);
        else
          ExpectPixel(pass.output, x, y, 198, 99, 49);
      }
  }
}

TEST(RegionPass, SharesOfPicturesSmallerThanTheDivisor) {
  EXPECT_EQ(CoverageShare(150, 280, 140), 75);  // count div (280 div 140)
  EXPECT_EQ(CoverageShare(151, 280, 140), 75);
  EXPECT_EQ(CoverageShare(130, 130, 140), 140);  // 130 pixels: count * 140 div 130
  EXPECT_EQ(CoverageShare(64, 130, 140), 68);
  EXPECT_EQ(CoverageShare(1, 1, 100), 100);
  EXPECT_EQ(CoverageShare(0, 0, 100), 0);
}

// ---- Cartoon ----

TEST(Cartoonify, NearWhiteSourceIsOutlinedFromItsBlurAndFilledFromItself) {
  // No seed (every channel >= 250), so O is white until the outline step. M is the source
  // with its interior blurred in scan order: M(1,1) = 2270 div 9 = 252, M(2,1) = (750 + 252
  // + 510 + 765) div 9 = 253, M(3,1) = (750 + 253 + 510 + 765) div 9 = 253. Edges e: 3 + 5,
  // 1 + 5 and 2 + 5; where e > 255 - P4 the white becomes 255 - 2e + 1; the rest takes the
  // source, 255 read as 254. 5 x 3 is too small for merging and block contrast; P3 = 50
  // and P5 = 127 change nothing.
  const int grey[3][5] = {
      {250, 250, 250, 250, 250}, {250, 250, 255, 255, 255}, {255, 255, 255, 255, 255}};
  Bitmap source(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      source.setColour(x, y, RgbColour(grey[y][x], grey[y][x], grey[y][x]));
  struct Case {
    int p4;
    int row1[5];
  };
  const Case cases[] = {{255, {250, 240, 244, 242, 254}},
                        {248, {250, 240, 254, 254, 254}},
                        {0, {250, 250, 254, 254, 254}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p4);
    Bitmap output;
    TestRun ctx(RunKind::Full, 1u);
    Cartoonify(source, output, {225, 70, 50, c.p4, 127}, ctx);
    ASSERT_EQ(output.width(), 5);
    ASSERT_EQ(output.height(), 3);
    for (int x = 0; x < 5; ++x) {
      ExpectPixel(output, x, 0, 250, 250, 250);
      ExpectPixel(output, x, 1, c.row1[x], c.row1[x], c.row1[x]);
      ExpectPixel(output, x, 2, 254, 254, 254);
    }
    EXPECT_FALSE(ctx.Processing);
    ASSERT_FALSE(ctx.reports.empty());
    EXPECT_EQ(ctx.reports.front(), (std::array<int32_t, 4>{0, 85, 1, 3}));
    EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 3, 3}));
  }
}

TEST(Cartoonify, MergesTheCloseNeighboursOfEachTopLeftPixel) {
  // TL (100, 100, 100): threshold 300 div 30 + 15 = 25. TR differs by 10 in red (doubled:
  // 20) -> in; BL by 30 in green -> out; BR by 24 in blue -> in. Group of three: red 310 div 3
  // = 103 rem 1 (not above 1.5), green 100, blue 326 div 3 = 108 rem 2 -> 109.
  Bitmap b = Bitmap::Filled(4, 4, RgbColour(7, 7, 7));
  b.setColour(0, 0, RgbColour(100, 100, 100));
  b.setColour(1, 0, RgbColour(110, 100, 102));
  b.setColour(0, 1, RgbColour(100, 130, 100));
  b.setColour(1, 1, RgbColour(100, 100, 124));
  MergeBlockPass(b, 0, kCartoonMergeLevel);
  ExpectPixel(b, 0, 0, 103, 100, 109);
  ExpectPixel(b, 1, 0, 103, 100, 109);
  ExpectPixel(b, 1, 1, 103, 100, 109);
  ExpectPixel(b, 0, 1, 100, 130, 100);
  ExpectPixel(b, 2, 2, 7, 7, 7);  // 4 x 4: a single block per pass

  // Red counts twice: 13 in red (26) is out, 13 in green is in. A group of two truncates.
  Bitmap c = Bitmap::Filled(4, 4, RgbColour(7, 7, 7));
  c.setColour(1, 1, RgbColour(100, 100, 100));  // pass 1: the block at (1, 1)
  c.setColour(2, 1, RgbColour(113, 100, 100));
  c.setColour(1, 2, RgbColour(100, 113, 100));
  c.setColour(2, 2, RgbColour(0, 0, 0));
  MergeBlockPass(c, 1, kCartoonMergeLevel);
  ExpectPixel(c, 1, 1, 100, 106, 100);
  ExpectPixel(c, 1, 2, 100, 106, 100);
  ExpectPixel(c, 2, 1, 113, 100, 100);
  ExpectPixel(c, 2, 2, 0, 0, 0);

  // A lone top-left changes nothing; pictures of 3 rows or columns are not merged.
  Bitmap lone = Bitmap::Filled(4, 4, kBlack);
  lone.setColour(0, 0, kWhite);
  const Bitmap loneBefore = lone;
  MergeBlockPass(lone, 0, kCartoonMergeLevel);
  EXPECT_EQ(lone, loneBefore);
  Bitmap narrow = Bitmap::Filled(4, 3, RgbColour(10, 10, 10));
  narrow.setColour(1, 0, RgbColour(12, 10, 10));
  const Bitmap narrowBefore = narrow;
  MergeBlockPass(narrow, 0, kCartoonMergeLevel);
  EXPECT_EQ(narrow, narrowBefore);
}

// ---- Vivify ----

TEST(Vivify, EdgesDarkenByStrengthAndFlatPlacesLift) {
  // Greys 100 | 200 200 in both rows. Only (0,0) has an edge: D = 3 * 100, g = (75 * (256 -
  // 100)) div (256 - P2). The last column and row take the flat rule S + P4 - 127.
  struct Case {
    StyleParams p;
    int edge, flat;  // (0,0) and the rest of the row 200 / 100 pixels
    int lastRowFirst;
  };
  const Case cases[] = {
      // g = 11700 div 256 = 45 >= 35: (255 - 45) * 100 div 255 = 82.
      {{35, 0, 50, 127, 0}, 82, 200, 100},
      // P1 = 46 > g: flat everywhere, lifted by 60.
      {{46, 0, 50, 187, 0}, 160, 255, 160},
      // P2 = 255 divides by 1: g = 11700, nothing of the pixel is kept.
      {{35, 255, 50, 0, 1}, 0, 73, 0},
      // P1 = 0: every pixel is an edge; a flat one (g = 0) keeps its value, not lifted.
      {{0, 0, 50, 255, 0}, 82, 200, 228},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p[0]);
    Bitmap s(3, 2);
    for (int y = 0; y < 2; ++y) {
      s.setColour(0, y, RgbColour(100, 100, 100));
      s.setColour(1, y, RgbColour(200, 200, 200));
      s.setColour(2, y, RgbColour(200, 200, 200));
    }
    Bitmap o;
    TestRun ctx(RunKind::Full, 1u);
    Vivify(s, o, c.p, ctx);
    ASSERT_EQ(o.width(), 3);
    ASSERT_EQ(o.height(), 2);
    ExpectPixel(o, 0, 0, c.edge, c.edge, c.edge);
    ExpectPixel(o, 1, 0, c.flat, c.flat, c.flat);
    const int lifted = Clamp(200 + c.p[3] - 127, 0, 255);
    ExpectPixel(o, 2, 0, lifted, lifted, lifted);
    ExpectPixel(o, 0, 1, c.lastRowFirst, c.lastRowFirst, c.lastRowFirst);
    ExpectPixel(o, 2, 1, lifted, lifted, lifted);
    EXPECT_FALSE(ctx.Processing);
    EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{100, 100, 1, 1}));
  }
}

TEST(Vivify, EnhancesTheSourceInPlaceAboveP5OfOne) {
  const Bitmap fixture = reference::SampleFixture();
  Bitmap s1 = fixture, s2 = fixture, o;
  TestRun ctx(RunKind::Full, 1u);
  Vivify(s1, o, {35, 100, 55, 128, 1}, ctx);
  EXPECT_EQ(s1, fixture);
  Vivify(s2, o, {35, 100, 55, 128, 2}, ctx);
  EXPECT_NE(s2, fixture);
}

// ---- Region painting ----

TEST(RegionPaint, UncoveredPixelsAreShadedByThePaperAndDrawOnePerPixel) {
  // Near-white source: no region. Impasto: no grain, but one draw per pixel all the same.
  // O = clamp(S + ((PM - t) * 2 * P5) div 255, 0 .. 254), truncating toward zero.
  Bitmap source(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) source.setColour(x, y, RgbColour(250 + x % 3, 255, 251));
  Bitmap o;
  TestRun ctx(RunKind::Full, 5u);
  RegionPaint(source, o, "Impasto", {200, 10, 50, 127, 20}, TestPapers(), ctx);
  const PaperArray& paper = TestPapers().ImpastoPaper;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) {
      const int shade = ((90 - paper.at(x, y)) * 40) / 255;
      ExpectPixel(o, x, y, Clamp(250 + x % 3 + shade, 0, 254), Clamp(255 + shade, 0, 254),
                  Clamp(251 + shade, 0, 254));
    }
  // Paper (3,0) = 111: -21 * 40 = -840, div 255 = -3 (toward zero, not -4).
  ExpectPixel(o, 3, 0, 247, 252, 248);
  EXPECT_EQ(ctx.random().seed(), After(5, 302 + 21).seed());
  EXPECT_FALSE(ctx.Processing);
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{85, 85, 1, 1}));
}

TEST(RegionPaint, WatercolourGrainDrawsColumnByColumn) {
  // Flat (250, 250, 250), P5 = 0 (no paper), P4 = 0: a = 750 shr 5 = 23, every channel
  // 250 + 23 + Random(5) - 127, the draws taken down each column in turn.
  const Bitmap source = Bitmap::Filled(3, 2, RgbColour(250, 250, 250));
  Bitmap o;
  TestRun ctx(RunKind::Full, 8u);
  RegionPaint(source, o, kWatercolorVariant, {200, 10, 50, 0, 0}, TestPapers(), ctx);
  RandomGenerator g = After(8, 302);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      const int v = 146 + g.Random(5);
      ExpectPixel(o, x, y, v, v, v);
    }
  EXPECT_EQ(ctx.random().seed(), g.seed());
}

TEST(RegionPaint, EdgesOfTheSourceDarkenTheOutput) {
  // Seeds never lie in the last row, so the dark last row is only an edge: (0,1) has
  // D = 3 * 240, h = (180 * (356 - 250)) div 256 = 74, at most 65; (1,1) has D = 3 * 50,
  // h = (37 * 106) div 256 = 15. The last column and row are not darkened.
  Bitmap source = Bitmap::Filled(3, 3, RgbColour(250, 250, 250));
  source.setColour(0, 2, RgbColour(10, 10, 10));
  source.setColour(1, 2, RgbColour(200, 200, 200));
  source.setColour(2, 2, RgbColour(10, 10, 10));
  Bitmap o;
  TestRun ctx(RunKind::Full, 1u);
  RegionPaint(source, o, "Impasto", {200, 10, 50, 127, 0}, TestPapers(), ctx);
  ExpectPixel(o, 0, 0, 250, 250, 250);
  ExpectPixel(o, 0, 1, 185, 185, 185);
  ExpectPixel(o, 1, 1, 235, 235, 235);
  ExpectPixel(o, 2, 1, 250, 250, 250);
  ExpectPixel(o, 0, 2, 10, 10, 10);
  ExpectPixel(o, 1, 2, 200, 200, 200);
}

// ---- Stops ----

TEST(RegionStyles, StopKeepsThePartialDrawingAndReturnsPromptly) {
  const Bitmap fixture = reference::SampleFixture();
  for (const int style : {8, 17}) {
    SCOPED_TRACE(style);
    const StyleParams p = ParameterModel::ParamDefaults()[style];
    TestRun ctx(RunKind::Full, 2u);
    Bitmap o;
    int stoppedAt = 0;
    // Stopped at the first seed after a region has been painted.
    ctx.onPump = [&](TestRun& c) {
      if (stoppedAt == 0 && CountNonWhite(o) > 0) {
        c.StopRequested = true;
        stoppedAt = c.pumps;
      }
    };
    if (style == 8)
      RegionPaint(fixture, o, kWatercolorVariant, p, TestPapers(), ctx);
    else
      Cartoonify(fixture, o, p, ctx);
    EXPECT_GT(stoppedAt, 0);
    EXPECT_EQ(ctx.pumps, stoppedAt);  // returned at that seed
    EXPECT_TRUE(ctx.Processing);
    EXPECT_GT(CountNonWhite(o), 0);
    EXPECT_LT(CountNonWhite(o), 64 * 48);
  }
  // The cartoon stopped in its merge passes or its outline columns reports the end.
  for (const int phase : {2, 3}) {
    SCOPED_TRACE(phase);
    TestRun ctx(RunKind::Full, 2u);
    int columns = 0;
    ctx.onProgress = [&](TestRun& c) {
      const auto& r = c.reports.back();
      if (r[2] == phase && r[3] == 3 && r[0] == 5 && r[1] != 100) c.StopRequested = true;
      if (r[2] == 3 && r[1] == 64) ++columns;
    };
    Bitmap o;
    Cartoonify(fixture, o, ParameterModel::ParamDefaults()[17], ctx);
    EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 3, 3}));
    EXPECT_EQ(columns, phase == 3 ? 6 : 0);  // Progress(0..5, W, 3, 3)
    EXPECT_TRUE(ctx.Processing);
    EXPECT_GT(CountNonWhite(o), 0);
  }
}

// ---- Whole runs: references, extremes ----

TEST(RegionReference, StylesMatchTheirReferences) {
  const Bitmap fixture = reference::SampleFixture();
  const PaperTextures& papers = ProgramPaperTextures();
  for (const int style : {8, 9}) {
    Bitmap o;
    TestRun ctx(RunKind::Full, 1u);
    RegionPaint(fixture, o, Style(style).variant, ParameterModel::ParamDefaults()[style], papers,
                ctx);
    reference::ExpectMatchesReference(o, "style" + std::to_string(style) + "_sample64x48");
  }
  {
    Bitmap s = fixture, o;
    TestRun ctx(RunKind::Full, 1u);
    Vivify(s, o, ParameterModel::ParamDefaults()[12], ctx);
    reference::ExpectMatchesReference(o, "style12_sample64x48");
  }
  {
    Bitmap o;
    TestRun ctx(RunKind::Full, 1u);
    Cartoonify(fixture, o, ParameterModel::ParamDefaults()[17], ctx);
    reference::ExpectMatchesReference(o, "style17_sample64x48");
  }
}

TEST(RegionSmoke, ExtremeParametersOnAwkwardSizes) {
  Bitmap gradient(141, 139);
  for (int y = 0; y < 139; ++y)
    for (int x = 0; x < 141; ++x) gradient.setColour(x, y, RgbColour(x, y, (x * y) % 256));
  Bitmap noisy(13, 10);  // 130 pixels: fewer than 140 and more than 100
  RandomGenerator g(3);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 13; ++x)
      noisy.setColour(x, y, RgbColour(g.Random(256), g.Random(256), g.Random(256)));
  const Bitmap pictures[] = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                             Bitmap::Filled(2, 3, RgbColour(90, 90, 90)),
                             Bitmap::Filled(7, 5, kWhite),
                             Bitmap::Filled(31, 2, RgbColour(0, 0, 0)),
                             noisy,
                             gradient};
  for (const Bitmap& picture : pictures) {
    for (const int style : {8, 9, 12, 17}) {
      for (const bool atMax : {false, true}) {
        StyleParams p{};
        for (int i = 0; i < 5; ++i)
          p[i] = atMax ? Style(style).params[i].max : Style(style).params[i].min;
        for (const bool preview : {false, true}) {
          SCOPED_TRACE(testing::Message() << style << " max " << atMax << " preview " << preview
                                          << " " << picture.width() << "x" << picture.height());
          TestRun ctx(RunKind::Full, 1u);
          ctx.Processing = !preview || style == 17;
          ctx.ForPreview = preview;
          Bitmap s = picture, o;
          if (style == 8 || style == 9) {
            RegionPaint(s, o, Style(style).variant, p, TestPapers(), ctx);
          } else if (style == 12) {
            Vivify(s, o, p, ctx);
          } else {
            Cartoonify(s, o, p, ctx);
          }
          EXPECT_EQ(o.width(), picture.width());
          EXPECT_EQ(o.height(), picture.height());
          EXPECT_FALSE(ctx.Processing);
        }
      }
    }
  }
}

// ---- Drawing runs and previews ----

struct RunFixture {
  Workspace ws;
  ParameterModel model;
  History history;
  TestRun ctx{RunKind::Full, 1u};
  DrawingRunOptions options;
  explicit RunFixture(int style) {
    ws.Source = reference::SampleFixture();
    ws.Drawing = Bitmap::Filled(10, 10, kBlack);
    ws.UpdateSizes();
    model.CurrentStyle = style;
    model.ParamValues[style] = ParameterModel::ParamDefaults()[style];
    options.Seed = 77;
  }
};

TEST(RegionRuns, DrawTheStyleFromTheSourceAndRecordIt) {
  for (const int style : {8, 9, 12, 17}) {
    SCOPED_TRACE(style);
    RunFixture run(style);
    const Bitmap source = run.ws.Source;
    ASSERT_EQ(RunDrawing(run.ws, run.model, run.history, run.ctx, run.options).status,
              RunStatus::Completed);
    EXPECT_EQ(run.ws.Source, source);  // Vivify enhances a copy
    EXPECT_FALSE(run.ctx.Processing);
    EXPECT_EQ(run.history.DrawingCount(), 1);

    Bitmap expected;
    TestRun direct(RunKind::Full, 77u);
    const StyleParams p = ParameterModel::ParamDefaults()[style];
    Bitmap copy = source;
    if (style == 8 || style == 9) {
      RegionPaint(source, expected, Style(style).variant, p, ProgramPaperTextures(), direct);
    } else if (style == 12) {
      Vivify(copy, expected, p, direct);
    } else {
      Cartoonify(source, expected, p, direct);
    }
    EXPECT_EQ(run.ws.Drawing, expected);
  }
  // The two region paintings differ by their paper.
  RunFixture watercolour(8), impasto(9);
  impasto.model.ParamValues[9] = watercolour.model.ParamValues[8];
  RunDrawing(watercolour.ws, watercolour.model, watercolour.history, watercolour.ctx,
             watercolour.options);
  RunDrawing(impasto.ws, impasto.model, impasto.history, impasto.ctx, impasto.options);
  EXPECT_NE(watercolour.ws.Drawing, impasto.ws.Drawing);
}

TEST(RegionPreviews, ComputeTheStyleOnTheCropWithTheCartoonAsARun) {
  const Bitmap crop = PreviewCrop(reference::SampleFixture(), PreviewView{100, 10, 5});
  for (const int style : {8, 9, 12, 17}) {
    SCOPED_TRACE(style);
    Workspace ws;
    ParameterModel model;
    model.CurrentStyle = style;
    model.ParamValues[style] = ParameterModel::ParamDefaults()[style];
    TestRun ctx(RunKind::Full, 6u);
    ctx.Processing = false;
    PreviewState state;
    DrawPreviewRegion(crop, Bitmap(), ws, model, ctx, state);
    const Bitmap& result = state.result;
    const Bitmap& base = state.base;

    // The preview is the algorithm on the crop; only the cartoon runs with Processing set
    // (slower tolerance growth), the others as a preview.
    TestRun direct(RunKind::Full, 6u);
    direct.Processing = style == 17;
    direct.ForPreview = true;
    Bitmap expected, copy = crop;
    const StyleParams p = ParameterModel::ParamDefaults()[style];
    if (style == 8 || style == 9) {
      RegionPaint(crop, expected, Style(style).variant, p, ProgramPaperTextures(), direct);
    } else if (style == 12) {
      Vivify(copy, expected, p, direct);
    } else {
      Cartoonify(crop, expected, p, direct);
    }
    EXPECT_EQ(result, expected);
    EXPECT_EQ(base, expected);
    EXPECT_FALSE(ctx.Processing);
    EXPECT_TRUE(ctx.reports.empty());
  }
}

}  // namespace
}  // namespace velloria
