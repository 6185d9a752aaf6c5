/*
 * Exercises the loaders that put custom brushes into a ParameterModel: brush pictures, a brush
 * sheet, a mark brush and a bristle brush. A bad file in a list makes a loader return a message
 * and leave the model's brush fields unset. Other tests trace the picture transforms with worked
 * sizes: stretching to 512 x 256, cropping by weight, orientation and sheet layout. Later tests
 * check saving and reloading brush file names through a parameter file, the reset functions, and
 * that loaded brushes change what RunDrawing paints. Shape builds the test pictures and WritePng
 * saves them into a ScratchFolder.
 */
#include "engine/custom_brushes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/painting_strokes.h"
#include "engine/parameter_files.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/geometry.h"
#include "imaging/resample.h"
#include "scratch_folder.h"

namespace velloria {
namespace {

// A 32-bit picture of transparent black with an opaque block of `colour`.
Bitmap Shape(int w, int h, int x0, int y0, int x1, int y1, ColourValue colour = kBlack) {
  Bitmap b(w, h, PixelFormat::Bgra32);
  // x1 and y1 are exclusive, so Shape(30, 20, 5, 5, 25, 15) gives a 20 x 10 block.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      b.setColour(x, y, colour);
      // Alpha is set to 255 on its own, so the block is opaque whatever setColour writes to that
      // byte.
      b.pixel(x, y)[3] = 255;
    }
  return b;
}

std::string WritePng(const ScratchFolder& folder, const std::string& name, const Bitmap& b) {
  const std::string path = folder.path(name);
  // A failed write is recorded but does not stop the test; the path is returned either way.
  EXPECT_TRUE(WritePictureFile(path, b, PictureFormat::Png));
  return path;
}

TEST(CustomBrushes, UnusablePicturesAreRefusedWithAReasonAndChangeNothing) {
  const ScratchFolder folder;
  const std::string good = WritePng(folder, "good.png", Shape(30, 20, 5, 5, 25, 15));
  // White everywhere with no transparent pixel gives the "no transparency" refusal.
  const std::string opaque = WritePng(folder, "opaque.png", Bitmap::Filled(30, 20, kWhite));
  // One pixel wider than kMaxBrushPictureSide, the smallest size that is refused.
  const std::string huge =
      WritePng(folder, "huge.png", Shape(kMaxBrushPictureSide + 1, 2, 0, 0, 1, 1));
  const std::string jpeg = folder.path("photo.jpg");
  ASSERT_TRUE(WritePictureFile(jpeg, Bitmap::Filled(8, 8, kWhite), PictureFormat::Jpeg));
  const std::string empty = folder.write("empty.png", {});
  const std::string missing = folder.path("missing.png");
  struct Case {
    std::string path;
    std::string mention;  // part of the message
  };
  const Case cases[] = {{opaque, "no transparency"},
                        {huge, "too large"},
                        {jpeg, "photo.jpg"},
                        {empty, "empty.png"},
                        {missing, "missing.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ParameterModel model;
    // The good picture comes first, so a refusal shows that one bad file stops the whole list, the
    // good one included.
    const std::vector<std::string> files = {good, c.path};
    EXPECT_NE(LoadBrushPictureBrushes(files, model).find(c.mention), std::string::npos);
    EXPECT_FALSE(model.CustomBrushesLoaded);
    EXPECT_TRUE(model.CustomBrushes.empty());
    EXPECT_TRUE(model.CustomBrushFiles.empty());
    EXPECT_FALSE(LoadBrushSheetBrushes(files, model).empty());
    EXPECT_FALSE(model.CustomBrushSheetLoaded);
    EXPECT_TRUE(model.CustomBrushSheet.empty());
    // The bristle loader is given the bad file alone, and ReliefStampBrush must stay empty.
    EXPECT_FALSE(LoadBristleBrush(c.path, model).empty());
    EXPECT_TRUE(model.ReliefStampBrush.empty());
  }
  ParameterModel model;
  EXPECT_EQ(LoadBrushPictureBrushes(std::vector<std::string>{good}, model), "");
  EXPECT_TRUE(model.CustomBrushesLoaded);
  ASSERT_EQ(model.CustomBrushes.size(), 1u);
  // A loaded picture becomes a brush of kCustomBrushWidth x kCustomBrushHeight.
  EXPECT_EQ(model.CustomBrushes[0].width(), kCustomBrushWidth);
  EXPECT_EQ(model.CustomBrushes[0].height(), kCustomBrushHeight);
}

TEST(CustomBrushes, Painting4BrushIsThePictureStretchedToTwoToOneWithABlackCorner) {
  // 4 x 4: the right half opaque red; pixel (0, 0) becomes opaque black.
  const Bitmap picture = Shape(4, 4, 2, 0, 4, 4, RgbColour(255, 0, 0));
  const Bitmap brush = MakeBrushPictureBrush(picture);
  ASSERT_EQ(brush.width(), 512);
  ASSERT_EQ(brush.height(), 256);
  // Column X takes picture column X * 4 div 512, row Y takes Y * 4 div 256.
  EXPECT_EQ(brush.pixel(0, 0)[3], 255);
  // Columns 0..127 and rows 0..63 all map to picture pixel (0, 0), so this whole block is the
  // black corner.
  EXPECT_EQ(brush.colourAt(127, 63), kBlack);
  EXPECT_EQ(brush.pixel(128, 0)[3], 0);  // picture (1, 0): transparent
  EXPECT_EQ(brush.pixel(0, 64)[3], 0);   // picture (0, 1)
  // Column 256 * 4 / 512 = 2 and row 200 * 4 / 256 = 3 give picture (2, 3), which is red.
  EXPECT_EQ(brush.colourAt(256, 200), RgbColour(255, 0, 0));
  EXPECT_EQ(brush.pixel(511, 255)[3], 255);
  // Both questions are left-padded to the same length; one brush is singular, two are plural.
  EXPECT_STREQ(OptimizeQuestion(1), "                  Optimize brush?");
  EXPECT_STREQ(OptimizeQuestion(2), "                Optimize brushes?");
}

TEST(CustomBrushes, WeightedExtentCropsRowsAndColumnsAboveTheWeight) {
  // 20 x 12, an opaque block over columns 4..15 and rows 3..8 (12 x 6): each of its rows
  // sums to 12 * 255 > 2499 and each column to 6 * 255 < 2499 -> no column qualifies.
  const Bitmap crop = CropToWeightedExtent(Shape(20, 12, 4, 3, 16, 9));
  // top 3, bottom 8, left 0 and right 19 (none qualify): 19 x 5 from (0, 3).
  EXPECT_EQ(crop.width(), 19);
  EXPECT_EQ(crop.height(), 5);
  // Crop column 4 is picture column 4, the block's first column, so crop column 3 is still
  // transparent.
  EXPECT_EQ(crop.pixel(4, 0)[3], 255);
  EXPECT_EQ(crop.pixel(3, 0)[3], 0);
  // A 40-wide block of 12 rows: columns sum to 3060 and count too.
  const Bitmap tall = CropToWeightedExtent(Shape(60, 30, 10, 10, 50, 22));
  // The crop spans right - left and bottom - top, as in the first case: 49 - 10 = 39 and 21 - 10 =
  // 11.
  EXPECT_EQ(tall.width(), 39);  // left 10, right 49
  EXPECT_EQ(tall.height(), 11);
  // Every crop pixel is black with alpha 255, so nothing from outside the block is kept.
  EXPECT_EQ(tall, [] {
    Bitmap b(39, 11, PixelFormat::Bgra32);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 39; ++x) b.pixel(x, y)[3] = 255;
    return b;
  }());
}

TEST(CustomBrushes, OptimiseTurnsASlantedBrushOntoTheFrameAndKeepsTheFirstOfEqualAngles) {
  // A lying bar turned by 30 degrees: turning it by 60 (standing) or 150 (lying) makes it
  // axis-parallel again, and its crop then fills the frame.
  Bitmap slanted;
  RotateBitmap32(Shape(200, 40, 0, 0, 200, 40), slanted, 30);
  // Both search modes must find the same orientation.
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast);
    int angle = -1;
    const Bitmap oriented = OrientBrush(slanted, fast, &angle);
    EXPECT_TRUE(angle == 60 || angle == 150) << angle;
    EXPECT_EQ(oriented.width(), 512);
    EXPECT_EQ(oriented.height(), 256);
    int opaque = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 512; ++x) opaque += oriented.pixel(x, y)[3] > 200;
    // More than 90% of the 512 x 256 pixels, that is over 117964 of them, must be nearly opaque.
    EXPECT_GT(opaque, 512 * 256 * 9 / 10);
    // An upright block fills the frame at 0 and at 90 degrees: the first angle is kept.
    OrientBrush(Shape(120, 200, 40, 10, 80, 190), fast, &angle);
    EXPECT_EQ(angle, 0);
  }
  // OptimizeBrushes stops when asked.
  ParameterModel model;
  model.CustomBrushes = {Shape(120, 200, 40, 10, 80, 190), Shape(120, 200, 40, 10, 80, 190)};
  const Bitmap untouched = model.CustomBrushes[1];
  int calls = 0;
  OptimizeBrushes(
      model, true, [](void* n) { return ++*static_cast<int*>(n) > 1; }, &calls);
  EXPECT_EQ(model.CustomBrushes[0].width(), 512);
  EXPECT_EQ(model.CustomBrushes[1], untouched);
}

TEST(CustomBrushes, Painting11SheetRowsCountAndPlacement) {
  int32_t count = 0;
  const std::vector<Bitmap> eight(8, Shape(10, 10, 0, 0, 10, 10));
  // Cells are 256 x 256 in rows of 8, so eight brushes fill the 2048-wide first row.
  Bitmap sheet = BuildCustomBrushSheet(eight, count);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(sheet.width(), 2048);
  EXPECT_EQ(sheet.height(), 512);  // 8 div 8 + 1 rows, the second empty
  for (int x = 0; x < 2048; x += 7) EXPECT_EQ(sheet.pixel(x, 300)[3], 0);
  // The centre of cell 7, at x 7 * 256 + 128 = 1920, is opaque.
  EXPECT_EQ(sheet.pixel(7 * 256 + 128, 128)[3], 255);

  const std::vector<Bitmap> many(300, Shape(2, 2, 0, 0, 2, 2));
  sheet = BuildCustomBrushSheet(many, count);
  // 300 brushes are cut to 240, which take 30 rows of 256.
  EXPECT_EQ(count, 240);
  EXPECT_EQ(sheet.height(), 30 * 256);

  // 100 x 400: scaled to 64 x 256 and centred at x = 96.
  const std::vector<Bitmap> tall{Shape(100, 400, 0, 0, 100, 400, RgbColour(9, 9, 9))};
  sheet = BuildCustomBrushSheet(tall, count);
  EXPECT_EQ(sheet.height(), 256);
  for (int y : {0, 255}) {
    EXPECT_EQ(sheet.pixel(95, y)[3], 0);
    EXPECT_EQ(sheet.pixel(96, y)[3], 255);
    EXPECT_EQ(sheet.colourAt(96, y), RgbColour(9, 9, 9));
    EXPECT_EQ(sheet.pixel(159, y)[3], 255);
    EXPECT_EQ(sheet.pixel(160, y)[3], 0);
  }
  // 400 x 100: 256 x 64 at y = 96.
  const std::vector<Bitmap> wide{Shape(400, 100, 0, 0, 400, 100)};
  // The same rule turned around: 64 high, covering rows 96..159.
  sheet = BuildCustomBrushSheet(wide, count);
  EXPECT_EQ(sheet.pixel(0, 95)[3], 0);
  EXPECT_EQ(sheet.pixel(0, 96)[3], 255);
  EXPECT_EQ(sheet.pixel(255, 159)[3], 255);
  EXPECT_EQ(sheet.pixel(255, 160)[3], 0);

  // Through the loader: the flag, the count, and a cancelled dialog clearing the flag.
  const ScratchFolder folder;
  const std::string brush = WritePng(folder, "b.png", Shape(30, 20, 5, 5, 25, 15));
  ParameterModel model;
  // Three copies of one file still count as three brushes and fit in one row of the sheet.
  EXPECT_EQ(LoadBrushSheetBrushes(std::vector<std::string>(3, brush), model), "");
  EXPECT_TRUE(model.CustomBrushSheetLoaded);
  EXPECT_EQ(model.CustomBrushCount, 3);
  EXPECT_EQ(model.CustomBrushSheet.height(), 256);
  EXPECT_EQ(LoadBrushSheetBrushes({}, model), "");
  EXPECT_FALSE(model.CustomBrushSheetLoaded);
}

TEST(CustomBrushes, MarkBrushOfPaintings7And8AndTheResets) {
  const ScratchFolder folder;
  const std::string path = folder.path("mark.png");
  ASSERT_TRUE(
      WritePictureFile(path, Bitmap::Filled(300, 200, RgbColour(10, 20, 30)), PictureFormat::Png));
  ParameterModel model;
  ASSERT_EQ(LoadMarkBrush(path, model), "");
  EXPECT_TRUE(model.UseCustomBrush);
  const Bitmap& mark = model.CustomBrush;
  // The 300 x 200 picture sits centred on a white 426 x 426 square, from (426 - 300) / 2 = 63 and
  // (426 - 200) / 2 = 113 to 362 and 312.
  ASSERT_EQ(mark.width(), 426);
  ASSERT_EQ(mark.height(), 426);
  EXPECT_EQ(mark.format(), PixelFormat::Bgr24);
  EXPECT_EQ(mark.colourAt(62, 113), kWhite);
  EXPECT_EQ(mark.colourAt(63, 112), kWhite);
  EXPECT_EQ(mark.colourAt(63, 113), RgbColour(10, 20, 30));
  EXPECT_EQ(mark.colourAt(362, 312), RgbColour(10, 20, 30));
  EXPECT_EQ(mark.colourAt(363, 312), kWhite);
  // A failed load returns a message and keeps the brush already loaded.
  EXPECT_FALSE(LoadMarkBrush(folder.path("none.bmp"), model).empty());
  EXPECT_EQ(model.CustomBrush, mark);

  ResetMarkBrush(model);
  EXPECT_FALSE(model.UseCustomBrush);
  // Sets both flags and a relief stamp so the reset has something to clear.
  model.CustomBrushesLoaded = model.CustomBrushSheetLoaded = true;
  model.ReliefStampBrush = Bitmap::Filled(3, 3, kBlack);
  ResetCustomBrushes(model);
  EXPECT_FALSE(model.CustomBrushesLoaded);
  EXPECT_FALSE(model.CustomBrushSheetLoaded);
  EXPECT_TRUE(model.ReliefStampBrush.empty());  // the built-in brush, also when none was loaded
  // A second reset on an already cleared model leaves the stamp empty.
  ResetCustomBrushes(model);
  EXPECT_TRUE(model.ReliefStampBrush.empty());
}

TEST(CustomBrushes, ParameterFileRoundTripReloadsThePainting4Brushes) {
  const ScratchFolder folder;
  const std::string a =
      WritePng(folder, "a.png", Shape(30, 20, 5, 5, 25, 15, RgbColour(200, 0, 0)));
  const std::string b = WritePng(folder, "b.png", Shape(20, 30, 2, 2, 18, 28));
  ParameterModel saved;
  ASSERT_EQ(LoadBrushPictureBrushes(std::vector<std::string>{a, b}, saved), "");
  std::string error;
  ASSERT_TRUE(SaveParameterFile(folder.path("p.vlr"), saved, "s.jpg", "r.png", error)) << error;

  ParameterModel loaded;
  ParameterFileExtras extras;
  ASSERT_TRUE(LoadParameterFile(folder.path("p.vlr"), loaded, extras, error)) << error;
  ASSERT_TRUE(extras.customBrushSection);
  // The parameter file restores the brush file names but not their bitmaps;
  // LoadParameterFileBrushes reads the pictures again.
  EXPECT_EQ(loaded.CustomBrushFiles, saved.CustomBrushFiles);
  EXPECT_FALSE(loaded.CustomBrushesLoaded);
  EXPECT_EQ(LoadParameterFileBrushes(loaded), "");
  EXPECT_TRUE(loaded.CustomBrushesLoaded);
  ASSERT_EQ(loaded.CustomBrushes.size(), 2u);
  // The brushes read again must equal the saved ones pixel for pixel.
  EXPECT_EQ(loaded.CustomBrushes[0], saved.CustomBrushes[0]);
  EXPECT_EQ(loaded.CustomBrushes[1], saved.CustomBrushes[1]);

  // A brush file that went away: nothing loaded, the message names it.
  std::filesystem::remove(b);
  ParameterModel again;
  ASSERT_TRUE(LoadParameterFile(folder.path("p.vlr"), again, extras, error));
  // With b.png gone, a.png is not loaded either.
  EXPECT_NE(LoadParameterFileBrushes(again).find("b.png"), std::string::npos);
  EXPECT_FALSE(again.CustomBrushesLoaded);
  EXPECT_TRUE(again.CustomBrushes.empty());
}

TEST(CustomBrushes, LoadedBrushesPaintTheBrushSheetStyles) {
  const ScratchFolder folder;
  // The last row is left transparent, so the 40 x 40 picture has the transparency a brush needs.
  const std::string square = WritePng(folder, "sq.png", Shape(40, 40, 0, 0, 40, 39));
  Workspace ws;
  ws.Source = Bitmap(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ws.Source.setColour(x, y, RgbColour(4 * x, 5 * y, 90));
  // UpdateSizes is called after Source is set and before any run.
  ws.UpdateSizes();
  ws.SilentMode = true;
  History history;
  DrawingRunOptions options;
  options.RecordHistory = false;
  RandomGenerator g(1);
  RunContext ctx(g);

  ParameterModel model;
  model.CurrentStyle = 7;
  // Style 7 with no custom brushes gives the built-in result to compare with.
  ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
  const Bitmap builtIn = ws.Drawing;
  ASSERT_EQ(LoadBrushPictureBrushes(std::vector<std::string>{square}, model), "");
  ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
  EXPECT_NE(ws.Drawing, builtIn);
  ASSERT_FALSE(PaintingStrokes().HdStrokeList.empty());
  // Every stroke of the last run uses brush 0, the only one loaded.
  for (const StrokeRecord& s : PaintingStrokes().HdStrokeList) EXPECT_EQ(s.brush, 0);

  model.CurrentStyle = 30;
  ASSERT_EQ(LoadBrushSheetBrushes(std::vector<std::string>(2, square), model), "");
  ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
  // The sheet style is checked only for completing and keeping the source size.
  EXPECT_TRUE(ws.Drawing.sameSize(ws.Source));
}

}  // namespace
}  // namespace velloria
