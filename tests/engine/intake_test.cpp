/*
 * Tests picture intake: loading, opening, dropping and pasting pictures into a workspace, and
 * classifying startup arguments. The fixture starts each test with a workspace holding 2x2 source
 * and drawing pictures, a history at position 0, and a scratch folder where the tests write
 * encoded files. Each failure case calls ExpectUnchanged to check that the workspace and history
 * are exactly as SetUp left them. The memory cases wrap each call in a scoped AddressSpaceLimit so
 * that allocations made inside the intake fail.
 */
#include "engine/intake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address_space_limit.h"
#include "engine/painting_strokes.h"
#include "imaging/codecs/picture_io.h"
#include "scratch_folder.h"

namespace velloria {
namespace {

// A picture whose every pixel tells where it is: red = 10x + 1, green = 10y + 1, blue 99.
Bitmap Marked(int width, int height) {
  // The exact colours let an equality check catch any shifted or swapped pixel. For example, pixel
  // (2, 1) is RgbColour(21, 11, 99).
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(10 * x + 1, 10 * y + 1, 99));
  return b;
}

// A workspace that already holds a picture, as before any intake after the first.
class IntakeTest : public ::testing::Test {
 protected:
  // UpdateSizes runs after both bitmaps are assigned, so the stored widths and heights read 2.
  // SourceChanged starts false so that a test can see whether an intake sets it.
  void SetUp() override {
    ws.Source = Bitmap::Filled(2, 2, RgbColour(1, 2, 3));
    ws.Drawing = Bitmap::Filled(2, 2, RgbColour(4, 5, 6));
    ws.UpdateSizes();
    ws.SourceDpi = 150;
    ws.SourceName = "old.png";
    ws.DrawingCaption = "Oil painting";
    ws.SourceChanged = false;
  }
  // These checks mirror SetUp value by value. Position 0 means no history step was recorded.
  void ExpectUnchanged() const {
    EXPECT_EQ(ws.Source, Bitmap::Filled(2, 2, RgbColour(1, 2, 3)));
    EXPECT_EQ(ws.Drawing, Bitmap::Filled(2, 2, RgbColour(4, 5, 6)));
    EXPECT_EQ(ws.SourceWidth, 2);
    EXPECT_EQ(ws.DrawingHeight, 2);
    EXPECT_EQ(ws.SourceDpi, 150);
    EXPECT_EQ(ws.SourceName, "old.png");
    EXPECT_EQ(ws.DrawingCaption, "Oil painting");
    EXPECT_FALSE(ws.SourceChanged);
    EXPECT_EQ(history.Position(), 0);
  }
  ScratchFolder folder;
  Workspace ws;
  History history;
};

TEST_F(IntakeTest, LoadedFileBecomesSourceAndDrawingAndEntersHistoryAsOneStep) {
  // 3 x 2: the BMP rows are padded, and BMP keeps the pixels exactly.
  const Bitmap picture = Marked(3, 2);
  const std::string path = folder.write("photo.BMP", EncodeBmp(picture));
  PaintingStrokes().HdStrokeList.resize(3);  // strokes of a Painting 4 run on the old picture
  PaintingStrokes().SvgMemo.resize(3);
  PaintingStrokes().ExportIconsVisible = true;
  const IntakeResult r = LoadImageFile(ws, path, history);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(PaintingStrokes().HdStrokeList.empty());
  EXPECT_TRUE(PaintingStrokes().SvgMemo.empty());
  EXPECT_FALSE(PaintingStrokes().ExportIconsVisible);
  EXPECT_EQ(ws.Source, picture);
  EXPECT_EQ(ws.Drawing, picture);
  EXPECT_EQ(ws.Source.format(), PixelFormat::Bgr24);
  EXPECT_EQ(ws.SourceWidth, 3);
  EXPECT_EQ(ws.SourceHeight, 2);
  EXPECT_EQ(ws.DrawingWidth, 3);
  EXPECT_EQ(ws.DrawingHeight, 2);
  EXPECT_TRUE(ws.SourceChanged);
  EXPECT_EQ(ws.DrawingCaption, "");
  // The named-file loader keeps the resolution and the name.
  EXPECT_EQ(ws.SourceDpi, 150);
  EXPECT_EQ(ws.SourceName, "old.png");
  // Here the status text names the full path, the 3x2 size and the kept 150 dpi.
  EXPECT_EQ(r.statusText, path + " - 3x2 - 150 dpi");
  EXPECT_EQ(history.Position(), 1);
  // Source and drawing enter history together as one step of kind kBothSteps, so each store holds
  // exactly one entry.
  EXPECT_EQ(history.KindAt(1), History::kBothSteps);
  EXPECT_EQ(history.SourceCount(), 1);
  EXPECT_EQ(history.DrawingCount(), 1);
}

TEST_F(IntakeTest, TransparentPngPartsBecomeWhite) {
  // out = (a*c + (255 - a)*255) / 255, truncating.
  Bitmap rgba(3, 1, PixelFormat::Bgra32);
  // The bytes are in blue, green, red, alpha order. The first pixel has alpha 0, so every channel
  // becomes (0*c + 255*255)/255 = 255, which is white even though red is 200.
  const uint8_t pixels[3][4] = {{0, 0, 200, 0}, {0, 0, 0, 128}, {40, 50, 60, 255}};
  for (int x = 0; x < 3; ++x)
    for (int c = 0; c < 4; ++c) rgba.pixel(x, 0)[c] = pixels[x][c];
  const std::string path = folder.write("alpha.png", EncodePngWithAlpha(rgba));
  ASSERT_TRUE(LoadImageFile(ws, path, history).ok);
  EXPECT_EQ(ws.Source.colourAt(0, 0), kWhite);
  EXPECT_EQ(ws.Source.colourAt(1, 0), RgbColour(127, 127, 127));  // 127*255/255
  EXPECT_EQ(ws.Source.colourAt(2, 0), RgbColour(60, 50, 40));
  EXPECT_EQ(ws.Drawing, ws.Source);
}

TEST_F(IntakeTest, OpenReadsTheJpegResolutionAndNamesTheSource) {
  struct Case {
    const char* name;
    int stampedDpi;  // 0: no density unit
    int expected;
  };
  // A stamped 96 is kept and a stamped 5000 comes back as 2400. A JPEG without a density unit, and
  // any PNG, give 300.
  const Case cases[] = {
      {"a.jpg", 96, 96}, {"b.JPEG", 5000, 2400}, {"c.jpg", 0, 300}, {"d.png", 96, 300}};
  for (const Case& c : cases) {
    const Bitmap picture = Bitmap::Filled(4, 3, RgbColour(90, 90, 90));
    // PNGs are written without a resolution stamp, so only the JPEG cases depend on stampedDpi.
    const bool png = std::string(c.name).ends_with(".png");
    const std::string path =
        folder.write(c.name, png ? EncodePng(picture) : EncodeJpeg(picture, 95, c.stampedDpi));
    const IntakeResult r = OpenPictureFile(ws, path, history);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(ws.SourceDpi, c.expected) << c.name;
    EXPECT_EQ(ws.SourceName, c.name);
    EXPECT_EQ(ws.LastOpenedFile, path);
    // OpenFolder is set to the folder that holds the opened file.
    EXPECT_EQ(ws.OpenFolder, folder.folder());
    EXPECT_EQ(r.statusText,
              std::string(c.name) + " - 4x3 - " + std::to_string(c.expected) + " dpi");
  }
}

// The JPEG is stamped with 96 dpi, yet LoadImageFile keeps the workspace's 150 from SetUp.
TEST_F(IntakeTest, LoadImageFileKeepsTheResolutionOfAJpeg) {
  const std::string path = folder.write("a.jpg", EncodeJpeg(Marked(2, 2), 95, 96));
  ASSERT_TRUE(LoadImageFile(ws, path, history).ok);
  EXPECT_EQ(ws.SourceDpi, 150);
}

TEST_F(IntakeTest, FailuresLeaveWorkspaceAndHistoryAsTheyWere) {
  const std::vector<uint8_t> png = EncodePng(Marked(4, 4));
  // Half a valid PNG, so decoding fails partway through the data and not at the file signature.
  const std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  struct Case {
    std::string path;
    std::string error;  // empty: any message
  };
  const Case cases[] = {
      {folder.path("missing.png"), ""},
      {folder.write("cut.png", truncated), ""},
      {folder.write("empty.jpg", {}), kPictureFileEmpty},
      {folder.write("picture.gif", png), ""},  // not one of the four names
      {folder.write("notes.txt", png), ""},
      // 20001 pixels wide: over the width limit.
      {folder.write("wide.bmp", EncodeBmp(Bitmap(kMaxPictureWidth + 1, 1))), kPictureTooLarge},
      {folder.write("tall.bmp", EncodeBmp(Bitmap(1, kMaxPictureHeight + 1))), kPictureTooLarge},
  };
  for (const Case& c : cases) {
    // Every case runs through both loaders. The fixture is not reset between iterations, so each
    // ExpectUnchanged also proves that earlier failures left nothing behind.
    for (bool open : {false, true}) {
      const IntakeResult r =
          open ? OpenPictureFile(ws, c.path, history) : LoadImageFile(ws, c.path, history);
      EXPECT_FALSE(r.ok) << c.path;
      EXPECT_FALSE(r.error.empty()) << c.path;
      if (!c.error.empty()) {
        EXPECT_EQ(r.error, c.error) << c.path;
      }
      ExpectUnchanged();
    }
  }
}

TEST_F(IntakeTest, PictureInMemoryOverTheLimitsIsRefused) {
  // The width is one past the limit, and the empty Bitmap below is refused as well.
  EXPECT_EQ(TakeSourcePicture(ws, Bitmap(kMaxPictureWidth + 1, 1), history, "x").error,
            kPictureTooLarge);
  EXPECT_FALSE(TakeSourcePicture(ws, Bitmap(), history, "x").ok);
  ExpectUnchanged();
  // At the limit itself the picture is taken.
  EXPECT_TRUE(TakeSourcePicture(ws, Bitmap(kMaxPictureWidth, 1), history, "x").ok);
}

TEST_F(IntakeTest, RunningOutOfMemoryLeavesTheWorkspaceAsItWas) {
  // 3000 x 3000 takes 27 MB. The picture itself fits in what is allowed; its second copy,
  // the drawing, does not.
  constexpr size_t kMB = size_t{1} << 20;
  // 3000 * 3000 * 3 bytes = 27,000,000.
  const Bitmap big = Bitmap::Filled(3000, 3000, RgbColour(9, 99, 199));
  const std::string path = folder.write("big.png", EncodePng(big));
  {
    Bitmap given = big;
    // given is allocated before the limit takes effect, so only allocations made inside
    // TakeSourcePicture meet the 10 MB cap. The cap is lifted when the block ends.
    const AddressSpaceLimit limit(10 * kMB);
    EXPECT_EQ(TakeSourcePicture(ws, std::move(given), history, "x").error, kPictureOutOfMemory);
  }
  ExpectUnchanged();
  {
    // With 40 MB, the decoded 27 MB picture fits but a second copy of it does not.
    const AddressSpaceLimit limit(40 * kMB);
    EXPECT_EQ(OpenPictureFile(ws, path, history).error, kPictureOutOfMemory);
  }
  ExpectUnchanged();
  // A failed open also leaves LastOpenedFile unrecorded.
  EXPECT_EQ(ws.LastOpenedFile, "");
  {
    const AddressSpaceLimit limit(10 * kMB);
    EXPECT_EQ(PastePicture(ws, &big, history).error, kPictureOutOfMemory);
  }
  ExpectUnchanged();
  // With the memory back the same file opens.
  EXPECT_TRUE(OpenPictureFile(ws, path, history).ok);
  EXPECT_EQ(ws.Drawing, big);
}

TEST_F(IntakeTest, DroppedFileKeepsTheDefaultNameAndIsOneHistoryStep) {
  const std::string path = folder.write("dropped.bmp", EncodeBmp(Marked(3, 2)));
  const IntakeResult r = DropImageFile(ws, path, history);
  ASSERT_TRUE(r.ok) << r.error;
  // A dropped file takes the default name instead of its file name, and the status text uses that
  // name.
  EXPECT_EQ(ws.SourceName, "Velloria image");
  EXPECT_EQ(r.statusText, "Velloria image - 3x2 - 150 dpi");
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(history.KindAt(1), History::kBothSteps);
  EXPECT_EQ(history.SourceCount(), 1);

  // A failed drop adds no history step and keeps the previously dropped picture as the source.
  const IntakeResult failed = DropImageFile(ws, folder.path("missing.bmp"), history);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(ws.Source, Marked(3, 2));
}

TEST_F(IntakeTest, PasteKeepsADrawingOfTheSameSize) {
  const Bitmap sameSize = Marked(2, 2);
  // The pasted picture matches the drawing's 2x2 size, so the drawing is kept and SourceChanged
  // stays false.
  IntakeResult r = PastePicture(ws, &sameSize, history);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ws.Source, sameSize);
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(2, 2, RgbColour(4, 5, 6)));
  EXPECT_FALSE(ws.SourceChanged);
  EXPECT_EQ(ws.SourceName, "Velloria image");
  EXPECT_EQ(ws.DrawingCaption, "");
  EXPECT_EQ(ws.SourceDpi, 150);
  EXPECT_EQ(history.Position(), 1);

  const Bitmap larger = Marked(3, 2);
  // A 3x2 paste no longer matches the 2x2 drawing, so the drawing is replaced by the pasted
  // picture and SourceChanged is set.
  r = PastePicture(ws, &larger, history);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(ws.Drawing, larger);
  EXPECT_TRUE(ws.SourceChanged);
  EXPECT_EQ(ws.DrawingWidth, 3);
  EXPECT_EQ(r.statusText, "Velloria image - 3x2 - 150 dpi");

  // Nothing on the clipboard: the pictures stay and are stored again.
  r = PastePicture(ws, nullptr, history);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(ws.Source, larger);
  // Each of the three pastes, including the empty one, recorded a step.
  EXPECT_EQ(history.Position(), 3);
}

TEST(PreviewOriginTest, CentresThePreviewOnLargePictures) {
  struct Case {
    int w, h, x, y;
  };
  const Case cases[] = {
      {100, 100, 0, 0}, {4000, 3000, 1900, 1400}, {200, 201, 0, 0}, {202, 203, 1, 1}};
  for (const Case& c : cases) {
    const PreviewOrigin o = PreviewOriginFor(c.w, c.h);
    EXPECT_EQ(o.x, c.x) << c.w;
    EXPECT_EQ(o.y, c.y) << c.h;
  }
}

TEST(StartupArgumentTest, KindsByLoweredPrefixAndExtension) {
  struct Case {
    const char* argument;
    StartupArgument kind;
  };
  // Prefixes and extensions match regardless of case. A .gif file, an option such as -silent and
  // an empty argument are all Ignored.
  const Case cases[] = {
      {"HTTP://example.org/a.png", StartupArgument::Address},
      {"https://example.org/a", StartupArgument::Address},
      {"/home/a/photo.JPG", StartupArgument::Picture},
      {"photo.jpeg", StartupArgument::Picture},
      {"photo.bmp", StartupArgument::Picture},
      {"photo.png", StartupArgument::Picture},
      {"style.VLR", StartupArgument::ParameterFile},
      {"photo.gif", StartupArgument::Ignored},
      {"-silent", StartupArgument::Ignored},
      {"", StartupArgument::Ignored},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyStartupArgument(c.argument), c.kind) << c.argument;
}

TEST_F(IntakeTest, StartupPictureArgumentLoadsTheFile) {
  const std::string path = folder.write("start.png", EncodePng(Marked(2, 3)));
  const IntakeResult r = LoadImageAtStartup(ws, path, history);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ws.Source, Marked(2, 3));
  // An argument that is not a picture fails with an empty error, which leaves nothing to report to
  // the user.
  const IntakeResult ignored = LoadImageAtStartup(ws, "-silent", history);
  EXPECT_FALSE(ignored.ok);
  EXPECT_TRUE(ignored.error.empty());
}

TEST(StatusTextTest, NameSizeAndResolution) {
  // The text has the form name - WxH - N dpi.
  EXPECT_EQ(PictureStatusText("Velloria image", 640, 480, 72), "Velloria image - 640x480 - 72 dpi");
}

}  // namespace
}  // namespace velloria
