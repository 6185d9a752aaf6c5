#include "finishing/picture_frame.h"

#include <gtest/gtest.h>

#include "finishing/edge_shading.h"
#include "finishing/frame_test_pictures.h"

namespace velloria {
namespace {

using frametest::Marked;
using frametest::MarkedPicture;

constexpr ColourValue kWood = RgbColour(120, 80, 40);

// A 100 x 80 frame picture: a 10-pixel wooden border around a white opening.
Bitmap TestFrame() {
  Bitmap frame = Bitmap::Filled(100, 80, kWood);
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 90; ++x) frame.setColour(x, y, kWhite);
  return frame;
}

TEST(PictureFrame, OpeningIsFoundFromAQuarterInAlongTheMiddleRowAndColumn) {
  const LightOpening o = FindLightOpening(TestFrame());
  EXPECT_EQ(o.left, 10);   // light from x = 25 down to 10
  EXPECT_EQ(o.right, 8);   // last light x = 89: 100 - 89 - 3
  EXPECT_EQ(o.top, 10);    // light from y = 20 up to 10
  EXPECT_EQ(o.bottom, 8);  // last light y = 69: 80 - 69 - 3
}

TEST(PictureFrame, LightMeansAColourValueAbove0xD2EFFF) {
  Bitmap frame = TestFrame();
  // Just at the threshold counts as dark: the walk from x = 25 stops at once.
  frame.setColour(25, 40, 0xD2EFFF);
  EXPECT_EQ(FindLightOpening(frame).left, 0);
  frame.setColour(25, 40, 0xD2F000);
  EXPECT_EQ(FindLightOpening(frame).left, 10);
}

TEST(PictureFrame, DrawingIsScaledIntoTheOpeningInTwentyThousandths) {
  // Opening 100 - 10 - 8 = 82 by 80 - 10 - 8 = 62: a 164 x 124 drawing doubles it.
  const FramePictureFit fit = FitIntoOpening(164, 124, 100, 80, FindLightOpening(TestFrame()));
  EXPECT_EQ(fit.width, 200);
  EXPECT_EQ(fit.height, 159);  // 80 * 2 - 1
  EXPECT_EQ(fit.drawingLeft, 20);
  EXPECT_EQ(fit.drawingTop, 20);
  // 100 x 50: 100 * 20000 / 82 = 24390, 50 * 20000 / 62 = 16129.
  const FramePictureFit odd = FitIntoOpening(100, 50, 100, 80, FindLightOpening(TestFrame()));
  EXPECT_EQ(odd.width, 121);       // 100 * 24390 / 20000
  EXPECT_EQ(odd.height, 63);       // 80 * 16129 / 20000 - 1
  EXPECT_EQ(odd.drawingLeft, 12);  // 10 * 24390 / 20000
  EXPECT_EQ(odd.drawingTop, 8);    // 10 * 16129 / 20000
}

TEST(PictureFrame, DrawingLiesInTheOpeningOfTheStretchedFrame) {
  Bitmap drawing = MarkedPicture(164, 124);
  ASSERT_TRUE(FitIntoFramePicture(drawing, TestFrame(), nullptr).empty());
  ASSERT_EQ(drawing.width(), 200);
  ASSERT_EQ(drawing.height(), 159);
  EXPECT_EQ(drawing.colourAt(20, 20), Marked(0, 0));
  EXPECT_EQ(drawing.colourAt(20 + 163, 20 + 123), Marked(163, 123));
  EXPECT_EQ(drawing.colourAt(5, 5), kWood);
  EXPECT_EQ(drawing.colourAt(195, 150), kWood);
}

TEST(PictureFrame, PortraitDrawingTurnsALandscapeFrameAQuarterTurn) {
  // Turned, the frame is 80 x 100 with its opening at x 10..69, y 10..89: left 10, right
  // 80 - 69 - 3 = 8, top 10, bottom 100 - 89 - 3 = 8, so a 62 x 82 drawing fits at scale 1.
  Bitmap drawing = MarkedPicture(62, 82);
  ASSERT_TRUE(FitIntoFramePicture(drawing, TestFrame(), nullptr).empty());
  EXPECT_EQ(drawing.width(), 80);   // 62 / (80 - 10 - 8) = 1
  EXPECT_EQ(drawing.height(), 99);  // 100 * 1 - 1
  EXPECT_EQ(drawing.colourAt(10, 10), Marked(0, 0));
}

TEST(PictureFrame, TintIsAddedToEachChannelAndKeptInRange) {
  Bitmap picture = Bitmap::Filled(2, 1, RgbColour(100, 200, 30));
  picture.setColour(1, 0, RgbColour(250, 5, 128));
  TintPicture(picture, {20, -10, -40});
  EXPECT_EQ(picture.colourAt(0, 0), RgbColour(120, 190, 0));
  EXPECT_EQ(picture.colourAt(1, 0), RgbColour(255, 0, 88));
}

TEST(PictureFrame, NumbersSelectTheirPicturesAndOthersTheFirst) {
  EXPECT_EQ(&FramePictureFor(FrameKind::Realistic, 0), &FramePictureFor(FrameKind::Realistic, 1));
  EXPECT_EQ(&FramePictureFor(FrameKind::Realistic, 13), &FramePictureFor(FrameKind::Realistic, 1));
  EXPECT_NE(&FramePictureFor(FrameKind::Realistic, 12), &FramePictureFor(FrameKind::Realistic, 1));
  // Coloured 3, 4, 5 are the realistic 8th-picture-only Frame8 and the realistic 6 and 7.
  EXPECT_EQ(&FramePictureFor(FrameKind::Coloured, 4), &FramePictureFor(FrameKind::Realistic, 6));
  EXPECT_EQ(&FramePictureFor(FrameKind::Coloured, 5), &FramePictureFor(FrameKind::Realistic, 7));
  for (int n = 1; n <= 12; ++n)
    EXPECT_NE(&FramePictureFor(FrameKind::Coloured, 3), &FramePictureFor(FrameKind::Realistic, n));
}

TEST(EdgeShadow, DarkensTheTopAndLeftBandsThenSoftensTheCorner) {
  Bitmap picture = Bitmap::Filled(20, 20, RgbColour(200, 200, 200));
  EdgeShadow(picture);
  auto shaded = [](int x, int y) {
    if (y <= 10 && y < x) return 200 - (10 - y) * 8;
    if (x <= 10 && y >= x) return 200 - (10 - x) * 8;
    return 200;
  };
  EXPECT_EQ(picture.pixel(15, 3)[0], 144);
  EXPECT_EQ(picture.pixel(3, 15)[0], 144);
  EXPECT_EQ(picture.pixel(12, 12)[0], 200);
  EXPECT_EQ(picture.pixel(0, 0)[0], 120);  // a corner of the 10 x 10 block keeps its value
  // Inside the 10 x 10 corner, the 3 x 3 mean of the shaded values.
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) {
      int sum = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) sum += shaded(x + i, y + j);
      EXPECT_EQ(picture.pixel(x, y)[1], sum / 9) << x << "," << y;
    }
}

}  // namespace
}  // namespace velloria
