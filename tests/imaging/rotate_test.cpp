#include "imaging/rotate.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "imaging/test_pictures.h"
#include "support/run_contexts.h"
#include "thread_count_scope.h"

namespace velloria {
namespace {

using test_pictures::Numbered;

// Expects destination(x, y) to be source(sourceAt(x, y)), or white where that is nullopt.
template <typename SourceAt>
void ExpectMapping(const Bitmap& destination, int width, int height, SourceAt sourceAt) {
  ASSERT_EQ(destination.width(), width);
  ASSERT_EQ(destination.height(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto [inside, sx, sy] = sourceAt(x, y);
      const ColourValue expected = inside ? RgbColour(sx, sy, 77) : kWhite;
      EXPECT_EQ(destination.colourAt(x, y), expected) << "at " << x << "," << y;
    }
}

TEST(RotationBoundingSize, HandComputedSizes) {
  struct Case {
    int width, height;
    double angle;
    PictureSize expected;
  };
  // sin 30 in double is 0.49999999999999994, cos 30 = 0.8660254..., sin/cos 45 = 0.7071...
  const Case cases[] = {
      // 50*0.5 -> 25, 100*0.866 = 86.6 -> 87; 100*0.5 -> 50, 50*0.866 = 43.3 -> 43.
      {100, 50, 30, {112, 93}},
      // 1500 + 3464 (3464.10), 2000 + 2598 (2598.08).
      {4000, 3000, 30, {4964, 4598}},
      // 3*sin 30 = 1.4999999999999998 -> 1 (not a tie), 3*0.866 = 2.598 -> 3.
      {3, 3, 30, {4, 4}},
      // 4*0.5 -> 2, 6*0.866 = 5.196 -> 5; 6*0.5 -> 3, 4*0.866 = 3.464 -> 3.
      {6, 4, -30, {7, 6}},
      // 141.42 -> 141 twice.
      {200, 200, 45, {282, 282}},
      // 40*0.7071 = 28.28 -> 28, 100*0.7071 = 70.71 -> 71.
      {100, 40, 45, {99, 99}},
      {10, 20, 90, {20, 10}},
      {7, 5, 0, {7, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RotationBoundingSize(c.width, c.height, c.angle), c.expected)
        << c.width << "x" << c.height << " by " << c.angle;
}

using Mapped = std::tuple<bool, int, int>;

TEST(RotateBitmap24, QuarterAndHalfTurnsFollowTheDoubledCoordinates) {
  RunContext ctx;
  Bitmap destination;
  // Angle 0 on an odd width (padded rows): the identity.
  ASSERT_TRUE(RotateBitmap24(Numbered(5, 3), destination, 0, ctx));
  ExpectMapping(destination, 5, 3, [](int x, int y) { return Mapped{true, x, y}; });
  EXPECT_EQ(destination.format(), PixelFormat::Bgr24);

  // 90 on 4 x 4 (c ~ 0, s = -1): t = 2x - 3, r = 2y - 3, u = r, v = -t, so column
  // 2 + (2y - 4) div 2 = y and row 2 + (2 - 2x) div 2 = 3 - x: the clockwise quarter turn.
  ASSERT_TRUE(RotateBitmap24(Numbered(4, 4), destination, 90, ctx));
  ExpectMapping(destination, 4, 4, [](int x, int y) { return Mapped{true, y, 3 - x}; });

  // 90 on 3 x 3 turns about the pixel corner (1, 1): t = 2x - 1, row = 1 + (-t - 1) div 2
  // = 1, 0, -1 for x = 0, 1, 2, so the last column falls outside (white).
  ASSERT_TRUE(RotateBitmap24(Numbered(3, 3), destination, 90, ctx));
  ExpectMapping(destination, 3, 3, [](int x, int y) { return Mapped{x < 2, y, 1 - x}; });

  // 180 on 4 x 2: u = -t, v = -r, the picture upside down.
  ASSERT_TRUE(RotateBitmap24(Numbered(4, 2), destination, 180, ctx));
  ExpectMapping(destination, 4, 2, [](int x, int y) { return Mapped{true, 3 - x, 1 - y}; });
}

TEST(RotateBitmap24, OnlyAngleThirtyEnlarges) {
  RunContext ctx;
  Bitmap destination;
  ASSERT_TRUE(RotateBitmap24(Numbered(100, 50), destination, 30, ctx));
  EXPECT_EQ(destination.width(), 112);
  EXPECT_EQ(destination.height(), 93);
  EXPECT_EQ(destination.colourAt(0, 0), kWhite);
  // The centre stays in place: destination (56, 46) is t = 2*(56 - 6 - 50) + 1 = 1,
  // r = 2*(46 - 21 - 25) + 1 = 1; with c = cos(-30), s = sin(-30): u = Round(c - s) =
  // Round(1.366) = 1, v = Round(s + c) = Round(0.366) = 0 -> source (50 + 0 div 2,
  // 25 + (-1) div 2) = (50, 25).
  EXPECT_EQ(destination.colourAt(56, 46), RgbColour(50, 25, 77));
  ASSERT_TRUE(RotateBitmap24(Numbered(100, 50), destination, 31, ctx));
  EXPECT_EQ(destination.width(), 100);
  EXPECT_EQ(destination.height(), 50);
}

TEST(RotateBitmap24, ThirtyThenMinusThirtyGivesThePictureBackWithNearestPixelLosses) {
  // Each turn rounds the doubled coordinate to an integer and sends the even values (pixel
  // edges) towards the centre, so a quarter of the positions on each axis go to the
  // neighbouring pixel; the round trip may move a pixel by one, evenly in every direction.
  RunContext ctx;
  for (const auto& [w, h] : {std::pair{61, 40}, std::pair{80, 57}, std::pair{64, 64}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    const Bitmap source = Numbered(w, h);
    Bitmap turned, back;
    ASSERT_TRUE(RotateBitmap24(source, turned, 30, ctx));
    ASSERT_TRUE(RotateBitmap24(turned, back, -30, ctx));
    ASSERT_TRUE(back.sameSize(turned));
    const int ox = (back.width() - w) / 2, oy = (back.height() - h) / 2;
    int exact = 0, shiftX = 0, shiftY = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const ColourValue c = back.colourAt(ox + x, oy + y);
        if (c == kWhite) {  // only a border pixel may fall off the picture
          EXPECT_TRUE(x == 0 || y == 0 || x == w - 1 || y == h - 1) << x << "," << y;
          continue;
        }
        const int dx = RedOf(c) - x, dy = GreenOf(c) - y;
        ASSERT_LE(std::abs(dx), 1) << x << "," << y;
        ASSERT_LE(std::abs(dy), 1) << x << "," << y;
        exact += dx == 0 && dy == 0;
        shiftX += dx;
        shiftY += dy;
      }
    // About 30 % come back exactly (0.54 per axis); no drift in either direction.
    EXPECT_GE(exact * 4, w * h);
    EXPECT_LE(std::abs(shiftX) * 20, w * h);
    EXPECT_LE(std::abs(shiftY) * 20, w * h);
  }
}

TEST(RotateBitmap24, ReportsProgressForPlusAndMinusThirtyAndServesTheMessageLoop) {
  const ThreadCountScope oneThread(1);
  TestRun ctx(RunKind::Quiet);
  ctx.Processing = true;
  Bitmap destination;
  // 100 x 50 by 30 -> H' = 93: rows 50 and 0 report (93 - 30, 93) and (93, 93).
  ASSERT_TRUE(RotateBitmap24(Numbered(100, 50), destination, 30, ctx));
  using R = ProgressReport;
  EXPECT_EQ(ctx.reports, (std::vector<R>{{63, 93, 1, 3}, {93, 93, 1, 3}}));
  EXPECT_EQ(ctx.pumps, 2);

  ctx.reports.clear();
  ASSERT_TRUE(RotateBitmap24(Numbered(120, 120), destination, -30, ctx));
  EXPECT_EQ(ctx.reports,
            (std::vector<R>{{120 - 60, 120, 3, 3}, {90, 120, 3, 3}, {120, 120, 3, 3}}));

  // Other angles serve the message loop without reporting; a visible parameters window
  // does neither.
  ctx.reports.clear();
  ctx.pumps = 0;
  ASSERT_TRUE(RotateBitmap24(Numbered(120, 120), destination, 45, ctx));
  EXPECT_TRUE(ctx.reports.empty());
  EXPECT_EQ(ctx.pumps, 3);
  ctx.ForPreview = true;
  ASSERT_TRUE(RotateBitmap24(Numbered(120, 120), destination, -30, ctx));
  EXPECT_TRUE(ctx.reports.empty());
  EXPECT_EQ(ctx.pumps, 3);
}

TEST(RotateBitmap24, StopRequestKeepsTheRowsDoneSoFar) {
  const ThreadCountScope oneThread(1);
  TestRun ctx(RunKind::Quiet);
  ctx.stopAtPump = 1;  // the first visit is at row 100, after rows 119..101
  Bitmap destination;
  ASSERT_TRUE(RotateBitmap24(Numbered(40, 120), destination, 0, ctx));
  EXPECT_TRUE(ctx.StopRequested);
  EXPECT_EQ(destination.colourAt(5, 101), RgbColour(5, 101, 77));
  EXPECT_EQ(destination.colourAt(5, 100), kBlack);
  EXPECT_EQ(destination.colourAt(5, 0), kBlack);
}

TEST(RotateBitmap24, RotatesOntoItself) {
  RunContext ctx;
  Bitmap picture = Numbered(4, 4);
  ASSERT_TRUE(RotateBitmap24(picture, picture, 90, ctx));
  ExpectMapping(picture, 4, 4, [](int x, int y) { return Mapped{true, y, 3 - x}; });
}

#if defined(__SANITIZE_ADDRESS__)
#define VELLORIA_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLORIA_NO_ADDRESS_LIMIT 1
#endif
#endif

#ifndef VELLORIA_NO_ADDRESS_LIMIT
// Runs in a child process with its address space capped just above what it uses, so the
// enlarged destination cannot be allocated. Returns the exit code: 0 when the rotation
// failed the documented way.
int RotateWithoutMemory() {
  TestRun ctx(RunKind::Quiet);
  ctx.Processing = true;
  ctx.ForPreview = true;
  const Bitmap source(3000, 3000);  // 27 MB; turned by 30 it needs about 50 MB more
  Bitmap destination;
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) return 3;
  std::fclose(statm);
  const rlim_t headroom = 20u << 20;
  const rlim_t cap = static_cast<rlim_t>(pages) * 4096 + headroom;
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 4;
  const bool ok = RotateBitmap24(source, destination, 30, ctx);
  using R = ProgressReport;
  const bool reported = ctx.reports == std::vector<R>{{101, 100, 1, 1}};
  return !ok && ctx.StopRequested && ctx.RunFailed && reported ? 0 : 1;
}

TEST(RotateBitmap24DeathTest, OutOfMemoryStopsClosesProgressAndReportsFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(RotateWithoutMemory()), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(RotateBitmap32, TurnsIntoTheBoundingSizeWithTransparentCorners) {
  // 2 x 4 by 90 -> 4 x 2: t = 2(x - 2) + 1, r = 2y - 1 ((H' - H) div 2 = -1), giving
  // column y and row 3 - x: the clockwise quarter turn, alpha moving with the pixel.
  Bitmap source = Numbered(2, 4, PixelFormat::Bgra32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) source.pixel(x, y)[3] = static_cast<uint8_t>(10 * x + y);
  Bitmap destination;
  RotateBitmap32(source, destination, 90);
  ASSERT_EQ(destination.format(), PixelFormat::Bgra32);
  ASSERT_EQ(destination.width(), 4);
  ASSERT_EQ(destination.height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(destination.colourAt(x, y), RgbColour(y, 3 - x, 77));
      EXPECT_EQ(destination.pixel(x, y)[3], 10 * y + 3 - x);
    }

  // 45 on 20 x 20 -> 28 x 28 (14 + 14): the corners are transparent black, the centre kept.
  RotateBitmap32(Numbered(20, 20), destination, 45);
  ASSERT_EQ(destination.width(), 28);
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{27, 0}, std::pair{0, 27}, std::pair{27, 27}})
    for (int k = 0; k < 4; ++k) EXPECT_EQ(destination.pixel(x, y)[k], 0);
  EXPECT_EQ(destination.pixel(14, 14)[3], 255);
}

TEST(Rotate90, HandCheckedThreeByTwo) {
  // Old 3 x 2:  a b c      clockwise 2 x 3:  d a      counter-clockwise:  c f
  //             d e f                        e b                          b e
  //                                          f c                          a d
  Bitmap picture = Numbered(3, 2);
  Rotate90(picture, 90);
  const int cw[3][2][2] = {{{0, 1}, {0, 0}}, {{1, 1}, {1, 0}}, {{2, 1}, {2, 0}}};
  ASSERT_EQ(picture.width(), 2);
  ASSERT_EQ(picture.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(picture.colourAt(x, y), RgbColour(cw[y][x][0], cw[y][x][1], 77));

  picture = Numbered(3, 2);
  Rotate90(picture, -90);
  const int ccw[3][2][2] = {{{2, 0}, {2, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(picture.colourAt(x, y), RgbColour(ccw[y][x][0], ccw[y][x][1], 77));
}

TEST(Rotate90, TurningBackReturnsTheStartAndLargePicturesCrossBlocks) {
  for (const auto& [w, h] :
       {std::pair{1, 1}, std::pair{5, 3}, std::pair{1, 7}, std::pair{130, 67}}) {
    const Bitmap start = Numbered(w, h);
    Bitmap picture = start;
    Rotate90(picture, 90);
    ASSERT_EQ(picture.width(), h);
    // Clockwise: new(x, y) = old(y, H - 1 - x).
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        ASSERT_EQ(picture.colourAt(x, y), RgbColour(y, h - 1 - x, 77));
    Rotate90(picture, -90);
    EXPECT_EQ(picture, start) << w << "x" << h;
  }
}

TEST(Rotate90, AlphaOf32BitPicturesStaysInPlace) {
  Bitmap picture = Numbered(3, 2, PixelFormat::Bgra32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.pixel(x, y)[3] = static_cast<uint8_t>(10 * x + y);
  Rotate90(picture, 90);
  EXPECT_EQ(picture.colourAt(0, 0), RgbColour(0, 1, 77));
  EXPECT_EQ(picture.pixel(0, 0)[3], 0);
  EXPECT_EQ(picture.pixel(1, 1)[3], 11);
  EXPECT_EQ(picture.pixel(1, 2)[3], 255);  // (1, 2) lay outside the old 3 x 2 picture
}

}  // namespace
}  // namespace velloria
