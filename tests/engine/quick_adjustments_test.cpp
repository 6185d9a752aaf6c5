/*
 * Tests the quick adjustments on a Workspace: inverting, rotating, cropping, automatic contrast
 * and resizing. The fixture puts a source and a drawing into the workspace and syncs its size
 * fields. Each test then calls one operation and checks pixels, sizes and the History steps it
 * adds. Refused calls must leave the pictures, the sizes and the history untouched. A table of
 * cases covers how CropRectFromDrag turns a mouse drag into a rectangle.
 */
#include "engine/quick_adjustments.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/auto_contrast.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// Every pixel tells where it is: red = 10x + 1, green = 10y + 1, blue = seed.
Bitmap Marked(int width, int height, int seed = 99) {
  // Pixel (2, 1) comes out as (21, 11, seed), so any moved pixel can be traced back to where it
  // came from.
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(10 * x + 1, 10 * y + 1, seed));
  return b;
}

class QuickAdjustmentsTest : public ::testing::Test {
 protected:
  void Load(const Bitmap& source, const Bitmap& drawing) {
    ws.Source = source;
    ws.Drawing = drawing;
    // Tests compare SourceWidth and DrawingWidth, so these fields must be refreshed after the
    // bitmaps are assigned.
    ws.UpdateSizes();
  }
  Workspace ws;
  History history;
  RunContext ctx;
};

TEST_F(QuickAdjustmentsTest, InvertingTwiceRestoresBothAndAddsTwoStepsOfBoth) {
  const Bitmap source = Marked(3, 2, 7);
  const Bitmap drawing = Marked(3, 2, 200);
  Load(source, drawing);
  ASSERT_TRUE(InvertImages(ws, history, ctx));
  // Source pixel (2, 1) was (21, 11, 7); each channel becomes 255 minus its value.
  EXPECT_EQ(ws.Source.colourAt(2, 1), RgbColour(255 - 21, 255 - 11, 255 - 7));
  // Drawing (0, 0) was (1, 1, 200), so it inverts to (254, 254, 55).
  EXPECT_EQ(ws.Drawing.colourAt(0, 0), RgbColour(254, 254, 55));
  ASSERT_TRUE(InvertImages(ws, history, ctx));
  EXPECT_EQ(ws.Source, source);
  EXPECT_EQ(ws.Drawing, drawing);
  // Each inversion records one step covering both pictures, so two calls leave the history at
  // position 2.
  EXPECT_EQ(history.Position(), 2);
  EXPECT_EQ(history.KindAt(1), History::kBothSteps);
  EXPECT_EQ(history.KindAt(2), History::kBothSteps);
}

TEST_F(QuickAdjustmentsTest, NothingHappensWhileProcessing) {
  const Bitmap source = Marked(4, 3);
  Load(source, source);
  // While Processing is set, every call returns false, and the flag is still set afterwards.
  ctx.Processing = true;
  EXPECT_FALSE(InvertImages(ws, history, ctx));
  EXPECT_FALSE(RotateImages(ws, RotateDirection::Left, history, ctx));
  EXPECT_FALSE(AutomaticContrastSource(ws, history, ctx));
  EXPECT_EQ(ws.Source, source);
  EXPECT_EQ(ws.SourceWidth, 4);
  EXPECT_EQ(history.Position(), 0);
  EXPECT_TRUE(ctx.Processing);
}

TEST_F(QuickAdjustmentsTest, TurnThatTheProgramCouldNotOpenAgainIsRefused) {
  // 16000 x 1 turns into 1 x 16000, taller than the 15000 rows the program opens.
  const Bitmap wide = Bitmap::Filled(16000, 1, RgbColour(1, 2, 3));
  Load(wide, wide);
  std::string error;
  // The refusal message must name the size that was refused.
  EXPECT_FALSE(RotateImages(ws, RotateDirection::Left, history, ctx, &error));
  EXPECT_NE(error.find("16000 x 1"), std::string::npos) << error;
  EXPECT_EQ(ws.Source, wide);
  EXPECT_EQ(ws.SourceWidth, 16000);
  EXPECT_EQ(history.Position(), 0);
  // 15000 x 1 still turns.
  Load(Bitmap::Filled(15000, 1, RgbColour(1, 2, 3)), Bitmap::Filled(15000, 1, RgbColour(1, 2, 3)));
  EXPECT_TRUE(RotateImages(ws, RotateDirection::Left, history, ctx, &error));
  EXPECT_EQ(ws.SourceHeight, 15000);
}

TEST_F(QuickAdjustmentsTest, RotatingTurnsBothPicturesAsOneHistoryStep) {
  Load(Marked(400, 300), Marked(400, 300, 5));
  ASSERT_TRUE(RotateImages(ws, RotateDirection::Right, history, ctx));
  EXPECT_EQ(ws.SourceWidth, 300);
  EXPECT_EQ(ws.SourceHeight, 400);
  EXPECT_EQ(ws.DrawingWidth, 300);
  EXPECT_EQ(ws.DrawingHeight, 400);
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(history.KindAt(1), History::kBothSteps);

  // Right: the old top-left corner goes to the top-right; left turns it back.
  Load(Marked(3, 2), Marked(3, 2, 5));
  RotateImages(ws, RotateDirection::Right, history, ctx);
  // Turning a 3 x 2 picture right gives 2 x 3, and the old (0, 0) lands at (1, 0), the new
  // top-right corner.
  EXPECT_EQ(ws.Source.colourAt(1, 0), Marked(3, 2).colourAt(0, 0));
  EXPECT_EQ(ws.Drawing.colourAt(1, 0), Marked(3, 2, 5).colourAt(0, 0));
  RotateImages(ws, RotateDirection::Left, history, ctx);
  EXPECT_EQ(ws.Source, Marked(3, 2));
  EXPECT_EQ(ws.Drawing, Marked(3, 2, 5));
  EXPECT_EQ(ws.SourceWidth, 3);
}

TEST(CropRectTest, DragRules) {
  struct Case {
    const char* what;
    int pressX, pressY, releaseX, releaseY, zoom;
    CropRect expected;
  };
  // The release pixel is included, so a forward drag from 10 to 20 ends at x2 = 21. Coordinates
  // are divided by zoom / 100, so at zoom 200, 60 becomes 30 and x2 is 31. Results are clamped to
  // the 100 x 100 picture.
  const Case cases[] = {
      {"forward drag", 10, 10, 20, 20, 100, {10, 10, 21, 21}},
      {"backward drag: same size, one pixel up and left", 20, 20, 10, 10, 100, {9, 9, 20, 20}},
      {"zoom 200 halves", 20, 40, 60, 80, 200, {10, 20, 31, 41}},
      {"zoom 50 doubles", 10, 10, 20, 15, 50, {20, 20, 41, 31}},
      {"past the right and bottom edges", 90, 95, 150, 300, 100, {90, 95, 100, 100}},
      {"to the last pixel", 90, 95, 99, 99, 100, {90, 95, 100, 100}},
      {"past the left and top edges", 5, 8, -20, -3, 100, {0, 0, 5, 8}},
      {"release at the press", 30, 40, 30, 40, 100, {30, 40, 31, 41}},
      {"zoom 0 taken as 100", 10, 10, 20, 20, 0, {10, 10, 21, 21}},
  };
  for (const Case& c : cases) {
    // The last two arguments are the picture's width and height.
    const CropRect r =
        CropRectFromDrag(c.pressX, c.pressY, c.releaseX, c.releaseY, c.zoom, 100, 100);
    EXPECT_EQ(r.x1, c.expected.x1) << c.what;
    EXPECT_EQ(r.y1, c.expected.y1) << c.what;
    EXPECT_EQ(r.x2, c.expected.x2) << c.what;
    EXPECT_EQ(r.y2, c.expected.y2) << c.what;
  }
}

TEST_F(QuickAdjustmentsTest, CropKeepsStartCornerUpToEndCorner) {
  Load(Marked(4, 3), Marked(4, 3, 5));
  // The rectangle keeps columns 1 to 2 and row 1, giving 2 x 1. Its (0, 0) is the old (1, 1) =
  // (11, 11, 99).
  ASSERT_TRUE(CropPicture(ws, CropTarget::Source, CropRect{1, 1, 3, 2}, history));
  ASSERT_EQ(ws.SourceWidth, 2);
  ASSERT_EQ(ws.SourceHeight, 1);
  EXPECT_EQ(ws.Source.colourAt(0, 0), RgbColour(11, 11, 99));
  EXPECT_EQ(ws.Source.colourAt(1, 0), RgbColour(21, 11, 99));
  EXPECT_EQ(ws.DrawingWidth, 4);  // the other picture stays
  EXPECT_EQ(history.KindAt(1), History::kSourceStep);

  // Cropping the drawing adds a drawing-only step, separate from the earlier source step.
  ASSERT_TRUE(CropPicture(ws, CropTarget::Drawing, CropRect{0, 1, 1, 3}, history));
  EXPECT_EQ(ws.DrawingWidth, 1);
  EXPECT_EQ(ws.DrawingHeight, 2);
  // The rectangle starts at row 1, so its (0, 1) is the old (0, 2) = (1, 21, 5).
  EXPECT_EQ(ws.Drawing.colourAt(0, 1), RgbColour(1, 21, 5));
  EXPECT_EQ(history.KindAt(2), History::kDrawingStep);
  EXPECT_EQ(history.Position(), 2);
}

TEST_F(QuickAdjustmentsTest, CropToNothingChangesNothing) {
  Load(Marked(4, 3), Marked(4, 3));
  // The cases are zero width, zero height, and a rectangle starting past the 4-pixel-wide picture;
  // each is refused.
  for (const CropRect& r : {CropRect{2, 0, 2, 3}, CropRect{0, 1, 4, 1}, CropRect{5, 0, 9, 3}}) {
    EXPECT_FALSE(CropPicture(ws, CropTarget::Source, r, history));
  }
  EXPECT_EQ(ws.Source, Marked(4, 3));
  EXPECT_EQ(history.Position(), 0);
}

TEST_F(QuickAdjustmentsTest, AutomaticContrastChangesOnlyTheSourceAndAddsASourceStep) {
  Bitmap source = Marked(5, 4);
  Load(source, Marked(5, 4, 3));
  ASSERT_TRUE(AutomaticContrastSource(ws, history, ctx));
  // The expected picture comes from running AutomaticContrast directly on an untouched copy of the
  // source.
  AutomaticContrast(source);
  EXPECT_EQ(ws.Source, source);
  EXPECT_EQ(ws.Drawing, Marked(5, 4, 3));
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(history.KindAt(1), History::kSourceStep);
  // The flag is clear after the call, so the operation does not leave Processing set.
  EXPECT_FALSE(ctx.Processing);
}

TEST_F(QuickAdjustmentsTest, ResizeStretchesEachPictureFromItsOwnContent) {
  // Source 2 x 2: left column 0, right column 200. Stretched to 4 x 2:
  // sx = 32768 div 4 = 8192, so the columns sample 0, 1/4, 2/4, 3/4 of the way across.
  Bitmap source(2, 2);
  for (int y = 0; y < 2; ++y) {
    source.setColour(0, y, RgbColour(0, 0, 0));
    source.setColour(1, y, RgbColour(200, 200, 200));
  }
  Load(source, Bitmap::Filled(3, 3, RgbColour(7, 8, 9)));
  // The drawing is stretched to the new source size as well, and resizing adds no history step.
  ASSERT_TRUE(ResizeSource(ws, 4, 2));
  EXPECT_EQ(ws.SourceWidth, 4);
  EXPECT_EQ(ws.SourceHeight, 2);
  EXPECT_EQ(ws.DrawingWidth, 4);
  EXPECT_EQ(ws.DrawingHeight, 2);
  // One quarter of the way from 0 to 200 is 50, so the sampled columns read 0, 50, 100 and 150.
  const int expected[4] = {0, 50, 100, 150};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const int v = expected[x];
      EXPECT_EQ(ws.Source.colourAt(x, y), RgbColour(v, v, v)) << x << "," << y;
    }
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(4, 2, RgbColour(7, 8, 9)));
  EXPECT_EQ(history.Position(), 0);
}

TEST_F(QuickAdjustmentsTest, ResizeIgnoresTinySizesAndRefusesHugeOnes) {
  Load(Marked(3, 2), Marked(3, 2));
  // A size of 1 or 0 in either direction still returns true but leaves the picture as it was, as
  // checked below.
  EXPECT_TRUE(ResizeSource(ws, 1, 50));
  EXPECT_TRUE(ResizeSource(ws, 50, 0));
  std::string error;
  EXPECT_FALSE(ResizeSource(ws, kMaxPictureWidth + 1, 10, &error));
  // A width one past kMaxPictureWidth returns false and sets the error to exactly
  // kPictureTooLarge.
  EXPECT_EQ(error, kPictureTooLarge);
  EXPECT_EQ(ws.Source, Marked(3, 2));
  EXPECT_EQ(ws.SourceWidth, 3);
}

}  // namespace
}  // namespace velloria
