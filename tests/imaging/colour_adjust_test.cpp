// ColourAdjust: the adjustment chain, checked against explicit calls of its steps.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

const Bitmap& Source() {
  static const Bitmap picture = testing::RandomPicture(23, 17, 90);
  return picture;
}

TEST(ColourAdjust, NeutralValuesCopyTheSource) {
  RunContext ctx;
  Bitmap destination = Bitmap::Filled(3, 3, kBlack);
  // The adjustment values at their neutral points (128, 128, 50, 128) and a last amount of 0 skip
  // every step. The destination starts black, so equality shows it is overwritten with a copy of
  // the source.
  ColourAdjust(Source(), destination, 128, 128, 50, 128, 0, ctx);
  EXPECT_EQ(destination, Source());
}

TEST(ColourAdjust, AmountZeroStepsRunAndLeaveThePictureUnchanged) {
  struct Case {
    int luminosity, contrast, sharpness;
    bool detailsRan;
  };
  const Case cases[] = {
      {127, 128, 128, false},  // brightness 0
      {128, 127, 128, true},   // EnhanceDetails with strength 0
      {128, 128, 108, false},  // (108 - 127) div 20 = 0: no filtering
      {128, 128, 146, false},  // (146 - 127) div 20 = 0
  };
  for (const Case& c : cases) {
    TestRun ctx(RunKind::Quiet);
    Bitmap destination;
    // Each case moves one value to where its step either runs with amount 0 or is skipped because
    // its count truncates to 0, and the picture must still equal the source.
    ColourAdjust(Source(), destination, c.luminosity, c.contrast, 50, c.sharpness, 0, ctx);
    EXPECT_EQ(destination, Source()) << c.luminosity << " " << c.contrast << " " << c.sharpness;
    // A busy cursor is recorded by EnhanceDetails, so a non-empty list shows that this step
    // actually ran.
    EXPECT_EQ(!ctx.busyCursor.empty(), c.detailsRan);
  }
}

TEST(ColourAdjust, LuminosityStepRunsAt127AndNotAt128) {
  // AdjustBrightness makes the picture 24-bit first, which shows whether it ran.
  Bitmap wide = Source();
  wide.setFormat(PixelFormat::Bgra32);
  for (int luminosity : {127, 128}) {
    RunContext ctx;
    Bitmap destination;
    ColourAdjust(wide, destination, luminosity, 128, 50, 128, 0, ctx);
    // Only the run at 127 converts to 24-bit. That proves the brightness step ran there with
    // amount 0 and was skipped at 128.
    EXPECT_EQ(destination.format(), luminosity == 127 ? PixelFormat::Bgr24 : PixelFormat::Bgra32);
    destination.setFormat(PixelFormat::Bgr24);
    EXPECT_EQ(destination, Source()) << luminosity;
  }
}

TEST(ColourAdjust, SharpnessStepsMatchExplicitFilterCalls) {
  struct Case {
    int sharpness;
    std::vector<void (*)(Bitmap&)> steps;
  };
  const Case cases[] = {
      {0, {BlurImage, BlurImage, BlurImage, SoftenImage, SoftenImage, SoftenImage}},  // i = -6
      {60, {SoftenImage, SoftenImage, SoftenImage}},                                  // i = -3
      {20, {BlurImage, BlurImage, SoftenImage, SoftenImage, SoftenImage}},            // i = -5
      {107, {SoftenImage}},                                                           // i = -1
      {147, {Sharpen}},                                                               // i = 1
      {255, {Sharpen, Sharpen, Sharpen, Sharpen, Sharpen, Sharpen}},                  // i = 6
  };
  for (const Case& c : cases) {
    RunContext ctx;
    Bitmap destination;
    ColourAdjust(Source(), destination, 128, 128, 50, c.sharpness, 0, ctx);
    Bitmap expected = Source();
    // Steps are applied in list order, blurs before softens: i = -5 gives two blurs and three
    // softens, while i from -3 to -1 gives only softens.
    for (auto step : c.steps) step(expected);
    EXPECT_EQ(destination, expected) << c.sharpness;
  }
}

TEST(ColourAdjust, StepsRunInOrderWithTheirAmounts) {
  {
    RunContext ctx;
    Bitmap destination;
    // Luminosity 150 becomes brightness 150 - 127 = 23, contrast 100 becomes AdjustContrast at
    // pivot 127 with 100 - 127 = -27, and saturation 70 becomes (70 - 50) * 2 = 40. The pixels
    // match only when the steps run in this order.
    ColourAdjust(Source(), destination, 150, 100, 70, 200, 30, ctx);
    Bitmap expected = Source();
    AdjustBrightness(expected, 23);
    AdjustContrast(expected, 127, -27);
    AdjustSaturation(expected, 40, ctx);
    for (int i = 0; i < 3; ++i) Sharpen(expected);  // (200 - 127) div 20 = 3
    EnhanceColours(expected, expected, 30);
    EXPECT_EQ(destination, expected);
  }
  {
    RunContext ctx;
    // A non-default red mean, set on the same context that both ColourAdjust and the reference
    // EnhanceDetails call receive.
    ctx.MeanRed = 90;
    Bitmap destination;
    ColourAdjust(Source(), destination, 60, 200, 10, 90, 5, ctx);
    Bitmap expected = Source();
    AdjustBrightness(expected, -67);
    // Contrast 200 switches to EnhanceDetails with (200 - 127) * 2 = 146, and saturation 10 gives
    // (10 - 50) * 2 = -80.
    EnhanceDetails(expected, 146, ctx);
    AdjustSaturation(expected, -80, ctx);
    SoftenImage(expected);  // (90 - 127) div 20 = -1
    EnhanceColours(expected, expected, 5);
    EXPECT_EQ(destination, expected);
  }
}

}  // namespace
}  // namespace velloria
