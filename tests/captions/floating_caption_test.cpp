// The caption that floats on a drawing while the text window is open: it writes what the
// caption step writes, each new place takes the old one off, and taking it off gives back the
// drawing's own pixels, but never over a drawing that changed under it.
#include "captions/floating_caption.h"

#include <gtest/gtest.h>

#include "caption_test_support.h"

namespace velloria {
namespace {

Bitmap Stripes() {
  Bitmap picture(240, 90);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<uint8_t>((x / 7) * 37);
      p[1] = static_cast<uint8_t>(y * 2);
      p[2] = static_cast<uint8_t>(200 - x / 2);
    }
  }
  return picture;
}

class FloatingCaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureGuiApplication();
    settings_.text = "Floats";
    settings_.fontFamily = "DejaVu Sans";
    settings_.pointSize = 18;
    settings_.anchor = CaptionAnchor::UserDefined;
    settings_.userX = 20;
    settings_.userY = 30;
    settings_.opacity = 200;
  }
  CaptionSettings settings_;
};

TEST_F(FloatingCaptionTest, EachPlaceIsTheCaptionStepsPictureOfTheDrawingAsItWas) {
  const Bitmap drawing = Stripes();
  Bitmap floating = drawing;
  FloatingCaption caption;
  const std::pair<int, int> places[] = {{20, 30}, {25, 34}, {180, 80}, {-40, -10}};
  for (const auto& [x, y] : places) {
    settings_.userX = x;
    settings_.userY = y;
    caption.place(floating, settings_);
    Bitmap wanted = drawing;
    ApplyCaption(wanted, settings_);
    EXPECT_TRUE(floating == wanted) << x << "," << y;
  }
  caption.erase(floating);
  EXPECT_FALSE(caption.placed());
  EXPECT_TRUE(floating == drawing);
}

TEST_F(FloatingCaptionTest, ADrawingChangedUnderTheCaptionIsLeftAsItIs) {
  Bitmap floating = Stripes();
  FloatingCaption caption;
  caption.place(floating, settings_);
  ASSERT_TRUE(caption.placed());
  // Another drawing of the same size takes its place (a step undone, a new run).
  const Bitmap other = Bitmap::Filled(240, 90, RgbColour(10, 20, 30));
  floating = other;
  caption.erase(floating);
  EXPECT_TRUE(floating == other);
  // A smaller one: the kept area no longer fits it.
  caption.place(floating, settings_);
  const Bitmap small = Bitmap::Filled(30, 20, kWhite);
  floating = small;
  caption.erase(floating);
  EXPECT_TRUE(floating == small);
}

TEST_F(FloatingCaptionTest, FixLeavesTheCaptionInTheDrawing) {
  Bitmap floating = Stripes();
  FloatingCaption caption;
  caption.place(floating, settings_);
  const Bitmap withCaption = floating;
  caption.fix();
  caption.erase(floating);
  EXPECT_TRUE(floating == withCaption);
  EXPECT_FALSE(floating == Stripes());
}

}  // namespace
}  // namespace velloria
