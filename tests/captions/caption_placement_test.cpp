// Where the nine anchors put a caption: first the controls' values from a given extent,
// then the text step on a drawing, from the extent measured in the caption's font.
#include "captions/caption_placement.h"

#include <gtest/gtest.h>

#include "caption_test_support.h"
#include "captions/caption_font.h"
#include "captions/caption_step.h"

namespace velloria {
namespace {

struct AnchorCase {
  CaptionAnchor anchor;
  int borderX, borderY;
  int horizontal, vertical;
};

// Drawing 400 x 300, text extent 57 x 15: the middle column is (400 - 57) / 2 = 171, the
// middle row (300 - 15) / 2 = 142; the right column 400 - e - 57 - 3, the bottom row
// 300 - f - 15 + 3; left and top e + 3 and f + 3.
const AnchorCase kAnchorCases[] = {
    {CaptionAnchor::TopLeft, 0, 0, 3, 3},
    {CaptionAnchor::TopMiddle, 0, 0, 171, 3},
    {CaptionAnchor::TopRight, 0, 0, 340, 3},
    {CaptionAnchor::MiddleLeft, 0, 0, 3, 142},
    {CaptionAnchor::Middle, 0, 0, 171, 142},
    {CaptionAnchor::MiddleRight, 0, 0, 340, 142},
    {CaptionAnchor::BottomLeft, 0, 0, 3, 288},
    {CaptionAnchor::BottomMiddle, 0, 0, 171, 288},
    {CaptionAnchor::BottomRight, 0, 0, 340, 288},
    // Inside a frame with borders 20 (sides) and 10 (top and bottom): the corners move in,
    // the middles stay.
    {CaptionAnchor::TopLeft, 20, 10, 23, 13},
    {CaptionAnchor::TopMiddle, 20, 10, 171, 13},
    {CaptionAnchor::MiddleRight, 20, 10, 320, 142},
    {CaptionAnchor::BottomLeft, 20, 10, 23, 278},
    {CaptionAnchor::BottomRight, 20, 10, 320, 278},
    {CaptionAnchor::Middle, 20, 10, 171, 142},
    {CaptionAnchor::UserDefined, 20, 10, 0, 0},
};

TEST(AnchorPosition, TableOfAnchors) {
  for (const AnchorCase& c : kAnchorCases) {
    const CaptionPosition p = AnchorPosition(c.anchor, 400, 300, c.borderX, c.borderY, 57, 15);
    EXPECT_EQ(p.horizontal, c.horizontal) << static_cast<int>(c.anchor) << " " << c.borderX;
    EXPECT_EQ(p.vertical, c.vertical) << static_cast<int>(c.anchor) << " " << c.borderX;
  }
}

TEST(AnchorPosition, LowestPositionIsOneAndAHalfExtentsTruncated) {
  EXPECT_EQ(LowestCaptionPosition(57), -85);  // -(8550 / 100)
  EXPECT_EQ(LowestCaptionPosition(15), -22);  // -(2250 / 100)
  EXPECT_EQ(LowestCaptionPosition(0), 0);
}

class CaptionPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureGuiApplication();
    settings_.text = "Velloria";
    settings_.fontFamily = "DejaVu Sans";
    settings_.pointSize = 16;
    settings_.colour = kBlack;
    settings_.shadow = false;
  }
  TextExtent Extent(const QString& text) const {
    return MeasureText(CaptionFont(settings_, settings_.pointSize), text);
  }
  CaptionSettings settings_;
};

// Each anchor's text corner, worked out by hand from the measured extent tw x th on a
// 400 x 300 drawing: the controls' values less (1, 5).
TEST_F(CaptionPlacementTest, NineAnchorsFromTheMeasuredExtent) {
  const TextExtent e = Extent(QStringLiteral("Velloria"));
  ASSERT_GT(e.width, 20);
  ASSERT_GT(e.height, 10);
  const int left = 3 - 1, centre = (400 - e.width) / 2 - 1, right = 400 - e.width - 3 - 1;
  const int top = 3 - 5, middle = (300 - e.height) / 2 - 5, bottom = 300 - e.height + 3 - 5;
  const int expected[10][2] = {{0, 0},           {left, top},      {centre, top},   {right, top},
                               {left, middle},   {centre, middle}, {right, middle}, {left, bottom},
                               {centre, bottom}, {right, bottom}};
  for (int anchor = 1; anchor < kCaptionAnchorCount; ++anchor) {
    settings_.anchor = static_cast<CaptionAnchor>(anchor);
    const Bitmap before = Bitmap::Filled(400, 300, kWhite);
    Bitmap drawing = before;
    const CaptionResult result = ApplyCaption(drawing, settings_);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.left, expected[anchor][0]) << "anchor " << anchor;
    EXPECT_EQ(result.top, expected[anchor][1]) << "anchor " << anchor;
    // The ink lies within the text's area from that corner.
    const test::ChangedBox ink = test::Changed(before, drawing);
    ASSERT_GT(ink.count, 0) << "anchor " << anchor;
    EXPECT_GE(ink.left, std::max(result.left, 0)) << "anchor " << anchor;
    EXPECT_GE(ink.top, std::max(result.top, 0)) << "anchor " << anchor;
    EXPECT_LT(ink.right, result.left + e.width + 10) << "anchor " << anchor;
    EXPECT_LT(ink.bottom, result.top + e.height) << "anchor " << anchor;
  }
}

TEST_F(CaptionPlacementTest, ItalicRightHandAnchorsMeasureTheTextWithATrailingSpace) {
  settings_.italic = true;
  const int spaced = Extent(QStringLiteral("Velloria ")).width;
  ASSERT_GT(spaced, Extent(QStringLiteral("Velloria")).width);
  Bitmap drawing = Bitmap::Filled(400, 300, kWhite);
  settings_.anchor = CaptionAnchor::BottomRight;
  EXPECT_EQ(ApplyCaption(drawing, settings_).left, 400 - spaced - 3 - 1);
  // Bold italic is not "exactly italic": the plain width counts.
  settings_.bold = true;
  EXPECT_EQ(ApplyCaption(drawing, settings_).left,
            400 - Extent(QStringLiteral("Velloria")).width - 3 - 1);
}

TEST_F(CaptionPlacementTest, FrameBordersKeepCornerCaptionsInsideTheFrame) {
  const TextExtent e = Extent(QStringLiteral("Velloria"));
  settings_.frameBorderX = 40;
  settings_.frameBorderY = 30;
  Bitmap drawing = Bitmap::Filled(400, 300, kWhite);
  settings_.anchor = CaptionAnchor::TopLeft;
  CaptionResult r = ApplyCaption(drawing, settings_);
  EXPECT_EQ(r.left, 40 + 3 - 1);
  EXPECT_EQ(r.top, 30 + 3 - 5);
  settings_.anchor = CaptionAnchor::BottomRight;
  r = ApplyCaption(drawing, settings_);
  EXPECT_EQ(r.left, 400 - 40 - e.width - 3 - 1);
  EXPECT_EQ(r.top, 300 - 30 - e.height + 3 - 5);
}

TEST_F(CaptionPlacementTest, UserPositionIsClampedIntoTheControlsRange) {
  const TextExtent e = Extent(QStringLiteral("Velloria"));
  settings_.anchor = CaptionAnchor::UserDefined;
  Bitmap drawing = Bitmap::Filled(400, 300, kWhite);
  settings_.userX = 120;
  settings_.userY = 60;
  CaptionResult r = ApplyCaption(drawing, settings_);
  EXPECT_EQ(r.left, 119);
  EXPECT_EQ(r.top, 55);
  settings_.userX = -100000;
  settings_.userY = 100000;
  r = ApplyCaption(drawing, settings_);
  EXPECT_EQ(r.left, -(e.width * 150) / 100 - 1);
  EXPECT_EQ(r.top, 300 - 5);
}

}  // namespace
}  // namespace velloria
