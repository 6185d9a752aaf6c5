/*
 * Checks how a save name is proposed from the source name, style and slider values, how the chosen
 * name and format settle the written file name, and what SaveDrawing and SaveWallpaperFile put on
 * disk. The fixture builds a small drawing with distinct pixels in a scratch folder. It passes an
 * empty asker for the replace question, so any existing file is kept unless a test supplies an
 * answer. File contents are checked by reading them back, both through the picture readers and as
 * raw bytes.
 */
#include "engine/saving.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_io.h"
#include "scratch_folder.h"

namespace velloria {
namespace {

TEST(ProposedSaveNameTest, FourKindsOfProposal) {
  struct Case {
    const char* source;
    bool longNames;
    const char* style;
    std::array<int, 5> params;
    const char* expected;
  };
  // Short names turn the source photo.png into photo_Velloria.jpg, and the default name or an
  // empty source gives Velloria image.jpg. Long names append the style and all five values, each
  // after an underscore.
  const Case cases[] = {
      {"photo.png", false, "Oil", {1, 2, 3, 4, 5}, "photo_Velloria.jpg"},
      {"Velloria image", false, "Oil", {1, 2, 3, 4, 5}, "Velloria image.jpg"},
      {"", false, "Oil", {1, 2, 3, 4, 5}, "Velloria image.jpg"},
      {"Velloria image",
       true,
       "Pencil sketch 1",
       {20, 5, 0, 10, 255},
       "Velloria image_Pencil sketch 1_20_5_0_10_255.jpg"},
      {"",
       true,
       "Pencil sketch 1",
       {20, 5, 0, 10, 255},
       "Velloria image_Pencil sketch 1_20_5_0_10_255.jpg"},
      {"holiday.jpeg",
       true,
       "Watercolor",
       {7, -3, 0, 100, 1},
       "Velloria_holiday._Watercolor_7_-3_0_100_1.jpg"},
      {"dog.bmp", true, "Oil", {0, 0, 0, 0, 0}, "Velloria_dog_Oil_0_0_0_0_0.jpg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProposedSaveName(c.source, c.longNames, c.style, c.params), c.expected) << c.source;
  }
}

TEST(ProposedSaveNameTest, InProgressProposalAlwaysEndsInJpg) {
  struct Case {
    const char* source;
    const char* expected;
  };
  // The source's extension, if any, is dropped and the file always becomes JPEG. With no real
  // source, the percent text comes after the default name instead of before it.
  const Case cases[] = {
      {"photo.png", "Velloria 37 % photo.jpg"}, {"photo.jpeg", "Velloria 37 % photo.jpg"},
      {"photo", "Velloria 37 % photo.jpg"},     {"Velloria image", "Velloria image 37 %.jpg"},
      {"", "Velloria image 37 %.jpg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProposedInProgressName(c.source, "37 %"), c.expected) << c.source;
}

TEST(SaveFileNameTest, ExtensionRules) {
  struct Case {
    const char* chosen;
    SaveFormat format;
    const char* expected;
  };
  // PNG and JPEG keep a name already ending in one of their own extensions, matched without regard
  // to case, and otherwise append theirs; BMP never changes the name.
  const Case cases[] = {
      {"photo_Velloria.jpg", SaveFormat::Png, "photo_Velloria.jpg.png"},
      {"a.PNG", SaveFormat::Png, "a.PNG"},
      {"a", SaveFormat::Jpeg, "a.jpg"},
      {"a.JPG", SaveFormat::Jpeg, "a.JPG"},
      {"a.jpeg", SaveFormat::Jpeg, "a.jpeg"},
      {"a.png", SaveFormat::Jpeg, "a.png.jpg"},
      {"a.jpg", SaveFormat::Bmp, "a.jpg"},
      {"a", SaveFormat::Bmp, "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveFileName(c.chosen, c.format), c.expected) << c.chosen;
}

// A name typed with a known extension writes that format whatever the type box says; the
// proposal follows the type last chosen.
TEST(SaveFileNameTest, TypedExtensionChoosesTheFormat) {
  struct Case {
    const char* typed;
    SaveFormat box;
    SaveFormat written;
    const char* file;
  };
  // An unknown extension such as .tif leaves the box's format in force and stays in the name, with
  // .jpg appended after it.
  const Case cases[] = {
      {"name.png", SaveFormat::Jpeg, SaveFormat::Png, "name.png"},
      {"name.PNG", SaveFormat::Bmp, SaveFormat::Png, "name.PNG"},
      {"name.jpeg", SaveFormat::Png, SaveFormat::Jpeg, "name.jpeg"},
      {"name.Jpg", SaveFormat::Png, SaveFormat::Jpeg, "name.Jpg"},
      {"name.bmp", SaveFormat::Jpeg, SaveFormat::Bmp, "name.bmp"},
      {"name", SaveFormat::Png, SaveFormat::Png, "name.png"},
      {"name.tif", SaveFormat::Jpeg, SaveFormat::Jpeg, "name.tif.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const SaveFormat format = FormatOfTypedName(c.typed, c.box);
    EXPECT_EQ(format, c.written);
    EXPECT_EQ(SaveFileName(c.typed, format), c.file);
  }
  // WithFormatExtension swaps a trailing .jpg for the format's own extension; a dot elsewhere in
  // the name is left alone.
  EXPECT_EQ(WithFormatExtension("photo_Velloria.jpg", SaveFormat::Png), "photo_Velloria.png");
  EXPECT_EQ(WithFormatExtension("Velloria image.jpg", SaveFormat::Bmp), "Velloria image.bmp");
  EXPECT_EQ(WithFormatExtension("a.b_Velloria.jpg", SaveFormat::Jpeg), "a.b_Velloria.jpg");
}

class SavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 3 x 2 with distinct pixels: odd width, padded rows.
    ws.Drawing = Bitmap(3, 2);
    // Colours 40 * x, 100 * y, 7 make each of the six pixels distinct, so a shifted or mirrored
    // row would show.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) ws.Drawing.setColour(x, y, RgbColour(40 * x, 100 * y, 7));
    ws.UpdateSizes();
  }
  ScratchFolder folder;
  Workspace ws;
  // Default-constructed and so empty; the tests expect an empty asker to keep any file already
  // there.
  std::function<bool()> never;
};

// The JFIF densities as written: units byte, horizontal and vertical density.
std::array<int, 3> JfifDensities(const std::vector<uint8_t>& bytes) {
  // The search looks only within the first 50 offsets and needs 12 bytes from the match, so d[4]
  // stays inside the buffer. The match includes the NUL after JFIF.
  for (size_t i = 0; i + 12 <= bytes.size() && i < 50; ++i) {
    if (std::memcmp(bytes.data() + i, "JFIF", 5) == 0) {
      // Past the five identifier bytes come two version bytes, then the units byte and two
      // big-endian 16-bit densities.
      const uint8_t* d = bytes.data() + i + 7;
      return {d[0], d[1] * 256 + d[2], d[3] * 256 + d[4]};
    }
  }
  return {-1, -1, -1};
}

TEST_F(SavingTest, JpegCarriesTheSourceResolutionInBothDirections) {
  for (int dpi : {72, 300, 2400}) {
    ws.SourceDpi = dpi;
    const SaveResult r = SaveDrawing(ws, folder.path("out"), SaveFormat::Jpeg, never);
    ASSERT_TRUE(r.written) << r.error;
    EXPECT_EQ(r.path, folder.path("out.jpg"));
    EXPECT_EQ(ReadJpegDpi(r.path), dpi);
    // Units 1 means dots per inch, and 2400 still fits the 16-bit density field.
    EXPECT_EQ(JfifDensities(folder.read(r.path)), (std::array<int, 3>{1, dpi, dpi}));
    const PictureResult back = ReadPictureFile(r.path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bitmap.width(), 3);
    EXPECT_EQ(back.bitmap.height(), 2);
    // Removed so the next pass writes a fresh file; with the empty asker an existing out.jpg would
    // be kept.
    std::filesystem::remove(r.path);
  }
}

TEST_F(SavingTest, PngIsOpaqueAndExactAndNameGetsPng) {
  const SaveResult r = SaveDrawing(ws, folder.path("photo_Velloria.jpg"), SaveFormat::Png, never);
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(r.path, folder.path("photo_Velloria.jpg.png"));
  const PictureResult back = ReadPngWithAlpha(r.path);
  ASSERT_TRUE(back.ok()) << back.error;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(back.bitmap.colourAt(x, y), ws.Drawing.colourAt(x, y));
      // Alpha is 255 on every pixel: the PNG is written opaque, and it is lossless, so the colours
      // match exactly.
      EXPECT_EQ(back.bitmap.pixel(x, y)[3], 255);
    }
}

TEST_F(SavingTest, BmpUnderAJpgNameHoldsBmpContent) {
  const SaveResult r = SaveDrawing(ws, folder.path("picture.jpg"), SaveFormat::Bmp, never);
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(r.path, folder.path("picture.jpg"));
  const std::vector<uint8_t> bytes = folder.read(r.path);
  ASSERT_GE(bytes.size(), 2u);
  // BM is the BMP signature, so the content follows the format even though the name says JPEG.
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(ReadPictureMemory(bytes.data(), bytes.size()).bitmap, ws.Drawing);
}

TEST_F(SavingTest, ExistingFileIsReplacedOnlyWhenConfirmed) {
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::string path = folder.write("keep.bmp", old);
  int asked = 0;
  // Each call builds an asker that counts itself in asked and returns the given answer.
  auto answer = [&](bool ok) {
    return std::function<bool()>([&asked, ok] {
      ++asked;
      return ok;
    });
  };

  SaveResult r = SaveDrawing(ws, path, SaveFormat::Bmp, answer(false));
  EXPECT_FALSE(r.written);
  // A declined replace is no error: nothing is written and the message stays empty.
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(folder.read(path), old);

  r = SaveDrawing(ws, path, SaveFormat::Bmp, never);  // nobody to ask: kept
  EXPECT_FALSE(r.written);
  EXPECT_EQ(folder.read(path), old);

  r = SaveDrawing(ws, path, SaveFormat::Bmp, answer(true));
  EXPECT_TRUE(r.written);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(folder.read(path), EncodeBmp(ws.Drawing));

  // A new name is written without asking.
  r = SaveDrawing(ws, folder.path("new.bmp"), SaveFormat::Bmp, answer(false));
  EXPECT_TRUE(r.written);
  EXPECT_EQ(asked, 2);
}

TEST_F(SavingTest, FoldersAndLastSavedFile) {
  const std::string chosen = folder.path("out");
  ASSERT_TRUE(SaveDrawing(ws, chosen, SaveFormat::Jpeg, never).written);
  // LastSavedFile keeps the name as chosen, out, not the written out.jpg.
  EXPECT_EQ(ws.SaveFolder, folder.folder());
  EXPECT_EQ(ws.LastSavedFile, chosen);

  // A write that fails reports why, still records the folder, and keeps LastSavedFile.
  const std::string missing = folder.path("no such folder/out.png");
  const SaveResult r = SaveDrawing(ws, missing, SaveFormat::Png, never);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ws.SaveFolder, folder.path("no such folder"));
  EXPECT_EQ(ws.LastSavedFile, chosen);
}

TEST_F(SavingTest, EmptyDrawingIsNotWritten) {
  ws.Drawing = Bitmap();
  const SaveResult r = SaveDrawing(ws, folder.path("empty.png"), SaveFormat::Png, never);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.error.empty());
  // The save is refused before any file is created, so no empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path("empty.png")));
}

TEST_F(SavingTest, WallpaperFileIsReplacedWithoutAsking) {
  // The wallpaper file has a fixed name in the given folder.
  EXPECT_EQ(WallpaperFilePath("/home/a/Documents"), "/home/a/Documents/Velloria.bmp");
  folder.write("Velloria.bmp", {'x'});
  const SaveResult r = SaveWallpaperFile(ws, folder.folder());
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(folder.read(r.path), EncodeBmp(ws.Drawing));
}

}  // namespace
}  // namespace velloria
