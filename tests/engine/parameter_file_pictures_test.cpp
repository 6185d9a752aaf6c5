/*
 * Checks ReopenParameterFilePictures, which opens a source picture and a result picture by path
 * into a Workspace and records the change in a History. Each test starts from a 3x3 source copied
 * into the drawing, with one history step saved and two 5x4 PNGs written to a scratch folder. A
 * successful reopen must replace both pictures and be undoable step by step. A missing or
 * unreadable picture must leave the workspace and the history position as they were.
 */
#include "engine/parameter_file_pictures.h"

#include <gtest/gtest.h>

#include "engine/saving.h"
#include "engine/scratch_folder.h"

namespace velloria {
namespace {

class ReopenPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.Source = Bitmap::Filled(3, 3, RgbColour(1, 2, 3));
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    // Saving this first step puts the history position at 1, which the failure tests compare
    // against to show nothing new was recorded.
    history.SaveToHistory(ws, History::kBothSteps, "");
    Write("source.png", Bitmap::Filled(5, 4, RgbColour(250, 0, 0)));
    Write("result.png", Bitmap::Filled(5, 4, RgbColour(0, 0, 250)));
  }
  void Write(const std::string& name, const Bitmap& picture) {
    std::string error;
    // An ASSERT inside a helper only returns from the helper, so a failed write prints the error
    // and SetUp carries on.
    ASSERT_TRUE(WritePicture(folder.path(name), picture, SaveFormat::Png, 300, &error)) << error;
  }
  ScratchFolder folder;
  Workspace ws;
  History history;
};

TEST_F(ReopenPicturesTest, SourceGoesLeftAndResultBecomesTheDrawing) {
  const IntakeResult result = ReopenParameterFilePictures(ws, history, folder.path("source.png"),
                                                          folder.path("result.png"));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ws.Source, Bitmap::Filled(5, 4, RgbColour(250, 0, 0)));
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(5, 4, RgbColour(0, 0, 250)));
  EXPECT_EQ(ws.DrawingWidth, 5);
  EXPECT_EQ(ws.SourceName, "source.png");
  // Undo takes back the result first: the drawing is the copy of the opened source again.
  ASSERT_TRUE(history.Undo(ws));
  EXPECT_EQ(ws.Drawing, ws.Source);
}

TEST_F(ReopenPicturesTest, AGonePictureIsNamedAndNothingChanges) {
  struct Case {
    std::string source, result, gone;
  } cases[] = {{"source.png", "deleted.png", "deleted.png"},
               {"moved.png", "result.png", "moved.png"}};
  for (const Case& c : cases) {
    const IntakeResult result =
        ReopenParameterFilePictures(ws, history, folder.path(c.source), folder.path(c.result));
    EXPECT_FALSE(result.ok);
    // The error must hold the full path of whichever picture is missing: the result in the first
    // case, the source in the second.
    EXPECT_NE(result.error.find(folder.path(c.gone)), std::string::npos) << result.error;
    EXPECT_EQ(ws.Source, Bitmap::Filled(3, 3, RgbColour(1, 2, 3)));
    EXPECT_EQ(ws.Drawing, ws.Source);
    EXPECT_EQ(history.Position(), 1);
  }
  // An empty source path is refused as well.
  EXPECT_FALSE(ReopenParameterFilePictures(ws, history, "", folder.path("result.png")).ok);
}

TEST_F(ReopenPicturesTest, AnUnreadableResultChangesNothing) {
  std::ofstream(folder.path("broken.png")) << "not a picture";
  const IntakeResult result = ReopenParameterFilePictures(ws, history, folder.path("source.png"),
                                                          folder.path("broken.png"));
  EXPECT_FALSE(result.ok);
  // The readable source is not taken either: the width stays 3, so a bad result stops the reopen
  // before either picture is applied.
  EXPECT_EQ(ws.SourceWidth, 3);
  EXPECT_EQ(history.Position(), 1);
}

}  // namespace
}  // namespace velloria
