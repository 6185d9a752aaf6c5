/*
 * Checks the source resize rules: digit-only text, the proportional side computed with truncating
 * integer steps, the refusal messages for sizes too small, too large or needing more memory than
 * is available, and ResizeSourceWithHistory, which resizes source and drawing together as one
 * undoable history step. The fixture starts with a 4 x 2 source and drawing saved as history step
 * 1, and checks that a refused or failed resize leaves them and the history as they were.
 */
#include "engine/source_resize.h"

#include <gtest/gtest.h>

#include "address_space_limit.h"
#include "engine/drawing_run.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

TEST(SourceResizeTest, DigitsOnlyAcceptsEmptyAndDigits) {
  // Empty text counts as digits only.
  EXPECT_TRUE(IsDigitsOnly(""));
  EXPECT_TRUE(IsDigitsOnly("0120"));
  for (const char* text : {"-5", " 5", "5 ", "1.5", "1,5", "12a", "+3"})
    EXPECT_FALSE(IsDigitsOnly(text)) << text;
}

TEST(SourceResizeTest, ProportionalSideDividesInTheWrittenOrder) {
  // side*1000 / sourceSide * otherSourceSide / 1000, each division truncating.
  struct Case {
    int side, source, other, expected;
  } cases[] = {{200, 400, 300, 150},
               {333, 1000, 700, 233},
               {1, 3, 3000, 999},
               {7, 0, 50, 0},
               {60000, 20000, 15000, 45000}};
  for (const Case& c : cases)
    EXPECT_EQ(ProportionalSide(c.side, c.source, c.other), c.expected) << c.side;
  EXPECT_EQ(PercentOfSide(640, 320), 200);
  // Percentages truncate: 1 / 3 gives 33; a zero side gives 0.
  EXPECT_EQ(PercentOfSide(1, 3), 33);
  EXPECT_EQ(PercentOfSide(5, 0), 0);
}

TEST(SourceResizeTest, RefusalsNameTheReason) {
  const std::string tooSmall = "The new size must be at least 2 x 2 pixels.";
  struct Case {
    int w, h;
    std::optional<uint64_t> available;
    std::string expected;
  } cases[] = {
      {0, 100, std::nullopt, tooSmall},
      {100, 1, std::nullopt, tooSmall},
      {-4, -4, std::nullopt, tooSmall},
      {20001, 10, std::nullopt, kPictureTooLarge},
      {10, 15001, std::nullopt, kPictureTooLarge},
      {1000, 1000, uint64_t{1000}, kNotEnoughMemoryMessage},
      {2, 2, uint64_t{1000}, ""},
      {20000, 15000, std::nullopt, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResizeRefusal(c.w, c.h, c.available), c.expected) << c.w << "x" << c.h;
  // The need exceeds two 3-byte-per-pixel pictures of that size.
  EXPECT_GT(ResizeMemoryNeed(4000, 3000), uint64_t{2} * 4000 * 3000 * 3);
}

class ResizeWithHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.Source = Bitmap::Filled(4, 2, RgbColour(10, 20, 30));
    ws.Drawing = Bitmap::Filled(4, 2, RgbColour(200, 100, 0));
    ws.UpdateSizes();
    // Step 1 holds both pictures, so a resize must become step 2.
    ASSERT_TRUE(history.SaveToHistory(ws, History::kBothSteps, ""));
  }
  void ExpectUnchanged() {
    EXPECT_EQ(ws.Source, Bitmap::Filled(4, 2, RgbColour(10, 20, 30)));
    EXPECT_EQ(ws.Drawing, Bitmap::Filled(4, 2, RgbColour(200, 100, 0)));
    EXPECT_EQ(ws.SourceWidth, 4);
    EXPECT_EQ(ws.DrawingHeight, 2);
    EXPECT_EQ(history.Position(), 1);
  }
  Workspace ws;
  History history;
};

TEST_F(ResizeWithHistoryTest, BothPicturesTakeTheNewSizeAsOneStep) {
  std::string error;
  ASSERT_TRUE(ResizeSourceWithHistory(ws, history, 8, 6, "caption", &error)) << error;
  EXPECT_EQ(ws.Source, Bitmap::Filled(8, 6, RgbColour(10, 20, 30)));
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(8, 6, RgbColour(200, 100, 0)));
  EXPECT_EQ(ws.SourceWidth, 8);
  EXPECT_EQ(ws.SourceHeight, 6);
  EXPECT_EQ(ws.DrawingWidth, 8);
  EXPECT_EQ(history.Position(), 2);
  EXPECT_EQ(history.KindAt(2), History::kBothSteps);
  // A single undo restores both pictures to 4 wide.
  ASSERT_TRUE(history.Undo(ws));
  ws.UpdateSizes();
  EXPECT_EQ(ws.SourceWidth, 4);
  EXPECT_EQ(ws.DrawingWidth, 4);
}

TEST_F(ResizeWithHistoryTest, RefusedSizesChangeNothing) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 50}, std::pair{30000, 10}}) {
    std::string error;
    EXPECT_FALSE(ResizeSourceWithHistory(ws, history, w, h, "", &error)) << w;
    EXPECT_FALSE(error.empty());
    ExpectUnchanged();
  }
}

TEST_F(ResizeWithHistoryTest, RunningOutOfMemoryChangesNothing) {
  std::string error;
  {
    // The address space is limited to 64 MiB only within this scope; 12000 x 9000 passes the size
    // rules but its allocation fails.
    AddressSpaceLimit limit(size_t{64} << 20);
    EXPECT_FALSE(ResizeSourceWithHistory(ws, history, 12000, 9000, "", &error));
  }
  EXPECT_EQ(error, kNotEnoughMemoryMessage);
  // Checked after the limit ends.
  ExpectUnchanged();
}

}  // namespace
}  // namespace velloria
