#include "finishing/custom_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "finishing/frame_step.h"
#include "finishing/frame_test_pictures.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

using frametest::Marked;
using frametest::MarkedPicture;

constexpr ColourValue kGilt = RgbColour(200, 160, 60);

// A 200 x 160 custom frame: a 30-pixel opaque border around a transparent opening, and a
// half-transparent strip (alpha 128) just inside the border on the left.
Bitmap TestCustomFrame() {
  Bitmap frame = Bitmap::Filled(200, 160, kGilt, PixelFormat::Bgra32);
  for (int y = 30; y < 130; ++y)
    for (int x = 30; x < 170; ++x) {
      uint8_t* p = frame.pixel(x, y);
      p[0] = p[1] = p[2] = 0;
      p[3] = 0;
    }
  for (int y = 30; y < 130; ++y) {
    uint8_t* p = frame.pixel(30, y);
    p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
  }
  return frame;
}

TEST(CustomFrame, AutofitFindsTheFirstOpaquePixelsOutFromTheMiddle) {
  const TransparentOpening o = FindTransparentOpening(TestCustomFrame(), true);
  EXPECT_EQ(o.left, 28);     // first opaque x walking left from 90 is 29
  EXPECT_EQ(o.right, 171);   // first opaque x walking right from 110 is 170
  EXPECT_EQ(o.top, 28);      // first opaque y walking up from 70 is 29
  EXPECT_EQ(o.bottom, 131);  // first opaque y walking down from 90 is 130
  const TransparentOpening whole = FindTransparentOpening(TestCustomFrame(), false);
  EXPECT_EQ(whole.left, 0);
  EXPECT_EQ(whole.right, 200);
  EXPECT_EQ(whole.top, 0);
  EXPECT_EQ(whole.bottom, 160);
}

TEST(CustomFrame, DrawingFillsTheScaledOpeningUnderTheFrame) {
  // Opening 143 x 103: a 286 x 206 drawing scales the frame by 2 to 400 x 320.
  Bitmap drawing = MarkedPicture(286, 206);
  int left = -1, top = -1;
  ASSERT_TRUE(AddCustomFrame(drawing, TestCustomFrame(), true, &left, &top).empty());
  ASSERT_EQ(drawing.width(), 400);
  ASSERT_EQ(drawing.height(), 320);
  EXPECT_EQ(left, 56);
  EXPECT_EQ(top, 56);
  EXPECT_EQ(drawing.colourAt(10, 10), kGilt);  // opaque frame over the black
  EXPECT_EQ(drawing.colourAt(56, 56), kGilt);  // the drawing's corner lies under the frame
  EXPECT_EQ(drawing.colourAt(150, 150), Marked(94, 94));  // transparent: the drawing
  // The half-transparent strip (frame x = 30 -> x 60, 61) over drawing column 4: red
  // (255 * 128 + d * 127 + 127) / 255, the other channels d * 127 / 255 rounded.
  const ColourValue d = Marked(4, 100);
  EXPECT_EQ(drawing.colourAt(60, 156),
            RgbColour((255 * 128 + RedOf(d) * 127 + 127) / 255, (GreenOf(d) * 127 + 127) / 255,
                      (BlueOf(d) * 127 + 127) / 255));
}

TEST(CustomFrame, WithoutAutofitTheDrawingSpansTheWholePicture) {
  Bitmap drawing = MarkedPicture(100, 80);
  int left = -1, top = -1;
  ASSERT_TRUE(AddCustomFrame(drawing, TestCustomFrame(), false, &left, &top).empty());
  EXPECT_EQ(drawing.width(), 100);  // scale 0.5
  EXPECT_EQ(drawing.height(), 80);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(drawing.colourAt(50, 40), Marked(50, 40));
  EXPECT_EQ(drawing.colourAt(2, 2), kGilt);
}

TEST(CustomFrame, APictureWithoutAlphaIsOpaqueAndCoversTheWholeDrawing) {
  // Blue 0 in every pixel: read as alpha it would make the picture wholly transparent.
  Bitmap drawing = MarkedPicture(100, 80);
  ASSERT_TRUE(AddCustomFrame(drawing, Bitmap::Filled(200, 160, RgbColour(200, 160, 0)), true,
                             nullptr, nullptr)
                  .empty());
  EXPECT_EQ(drawing, Bitmap::Filled(100, 80, RgbColour(200, 160, 0)));
}

TEST(CustomFrame, DefaultPictureFollowsTheSourceShape) {
  EXPECT_EQ(DefaultCustomFrame(100, 100).width(), 2030);
  EXPECT_EQ(DefaultCustomFrame(109, 100).width(), 2030);
  EXPECT_EQ(DefaultCustomFrame(90, 100).width(), 2100);   // 0.9 is portrait
  EXPECT_EQ(DefaultCustomFrame(110, 100).width(), 2439);  // 1.1 is landscape
}

// Refusals: each leaves the drawing as it was and says why.
class CustomFrameRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(VELLORIA_BINARY_DIR) / "custom-frame-test";
    std::filesystem::create_directories(dir_);
  }
  std::string Write(const std::string& name, const Bitmap& picture) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WritePictureFile(path, picture, PictureFormat::Png));
    return path;
  }
  std::string Refusal(const std::string& path) {
    FrameOptions o;
    o.kind = FrameKind::Custom;
    o.margin = 10;
    o.customPicturePath = path;
    Bitmap drawing = MarkedPicture(40, 30);
    RunContext quiet;
    const FrameResult r = ApplyFrame(drawing, 40, 30, o, quiet);
    EXPECT_EQ(drawing, MarkedPicture(40, 30));
    return r.error;
  }
  std::filesystem::path dir_;
};

TEST_F(CustomFrameRefusal, MissingFile) {
  EXPECT_NE(Refusal((dir_ / "none.png").string()).find("cannot be read"), std::string::npos);
}

TEST_F(CustomFrameRefusal, NotAPicture) {
  const std::string path = (dir_ / "text.png").string();
  std::ofstream(path) << "not a picture";
  EXPECT_NE(Refusal(path).find("cannot be read as a PNG picture"), std::string::npos);
  EXPECT_NE(Refusal(std::string(VELLORIA_TEST_DATA) + "/photo.jpg").find("cannot be read"),
            std::string::npos);
}

TEST_F(CustomFrameRefusal, NoTransparency) {
  EXPECT_NE(Refusal(Write("opaque.png", Bitmap::Filled(200, 160, kGilt))).find("no transparency"),
            std::string::npos);
}

TEST_F(CustomFrameRefusal, NoTransparentOpening) {
  // Transparent only in a corner; and an opening 40 pixels wide, below the 50 needed.
  Bitmap corner = Bitmap::Filled(200, 160, kGilt, PixelFormat::Bgra32);
  corner.pixel(0, 0)[3] = 0;
  EXPECT_NE(Refusal(Write("corner.png", corner)).find("no transparent opening"), std::string::npos);
  Bitmap narrow = Bitmap::Filled(200, 160, kGilt, PixelFormat::Bgra32);
  for (int y = 20; y < 140; ++y)
    for (int x = 80; x < 120; ++x) narrow.pixel(x, y)[3] = 0;
  EXPECT_NE(Refusal(Write("narrow.png", narrow)).find("no transparent opening"), std::string::npos);
}

TEST_F(CustomFrameRefusal, ANarrowOpeningIsAcceptedFromFiftyPixels) {
  Bitmap frame = Bitmap::Filled(200, 160, kGilt, PixelFormat::Bgra32);
  // Opaque at x = 74 and 125: left 73, right 126, 53 wide; rows 20..139 likewise.
  for (int y = 20; y < 140; ++y)
    for (int x = 75; x < 125; ++x) frame.pixel(x, y)[3] = 0;
  const CustomFrameLoad load = LoadCustomFramePicture(Write("fifty.png", frame));
  EXPECT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(FindTransparentOpening(load.picture, true).right -
                FindTransparentOpening(load.picture, true).left,
            53);
}

}  // namespace
}  // namespace velloria
