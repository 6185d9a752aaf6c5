/*
 * Checks the command-line silent run: position numbers map onto style indexes in catalogue order,
 * positional arguments are read with a fallback for text that is not a number, the output name
 * gets a .jpg ending, and RunSilent refuses a position outside 1 to 31.
 */
#include "engine/silent_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/style_catalogue.h"

namespace velloria {
namespace {

TEST(SilentRunTest, PositionListIsTheCatalogueOrderWithoutHeadings) {
  // The style index expected at each position 1 to kSilentStyleCount.
  const int expected[kSilentStyleCount] = {0,  1,  2,  16, 23, 24, 3,  21, 4,  5,  6,
                                           7,  8,  9,  15, 20, 27, 28, 30, 10, 11, 17,
                                           18, 22, 25, 26, 29, 12, 19, 13, 14};
  for (int position = 1; position <= kSilentStyleCount; ++position) {
    EXPECT_EQ(StyleAtPosition(SilentMasterPosition(position)), expected[position - 1]) << position;
  }
  // Positions outside 1 to 31 map to -1.
  EXPECT_EQ(SilentMasterPosition(0), -1);
  EXPECT_EQ(SilentMasterPosition(32), -1);  // Pencil sketch 6 cannot be chosen
  EXPECT_EQ(SilentMasterPosition(-3), -1);
}

TEST(SilentRunTest, ArgumentsFollowTheirNotANumberRules) {
  // Arguments by place: flag, input, output, position, five parameters, then soften, frame and
  // texture answers and the texture number.
  const std::vector<std::string> all = {"-silent", "in.png", "out", "x7", "10", "abc", "-5",
                                        "+3",      "",       "y",   "Y",  "y",  "q"};
  const SilentRequest r = ParseSilentArguments(all);
  EXPECT_EQ(r.input, "in.png");
  EXPECT_EQ(r.output, "out");
  EXPECT_EQ(r.position, 1);  // not a number counts as 1
  EXPECT_EQ(r.params[0], 10);
  EXPECT_EQ(r.params[1], 0);  // not a number: 0
  EXPECT_EQ(r.params[2], -5);
  EXPECT_EQ(r.params[3], 3);
  EXPECT_EQ(r.params[4], 0);
  EXPECT_TRUE(r.soften);
  EXPECT_FALSE(r.frame);  // only a lower-case "y" says yes
  EXPECT_TRUE(r.texture);
  EXPECT_EQ(r.textureNumber, 0);  // not a number counts as 1, the selector takes 1 - 1

  // With only two arguments every later field keeps its unset state.
  const std::vector<std::string> few = {"-silent", "in.png"};
  const SilentRequest s = ParseSilentArguments(few);
  EXPECT_EQ(s.output, "");
  EXPECT_FALSE(s.position.has_value());
  EXPECT_FALSE(s.params[0].has_value());
  EXPECT_FALSE(s.soften);
  EXPECT_FALSE(s.textureNumber.has_value());
}

TEST(SilentRunTest, OutputNameEndsInJpg) {
  EXPECT_EQ(SilentOutputName("a.jpg"), "a.jpg");
  EXPECT_EQ(SilentOutputName("a"), "a.jpg");
  // Only an exact lower-case ".jpg" ending is kept, so "a.JPG" gets ".jpg" appended.
  EXPECT_EQ(SilentOutputName("a.JPG"), "a.JPG.jpg");  // the test is on the exact characters
  EXPECT_EQ(SilentOutputName("a.jpeg"), "a.jpeg.jpg");
}

TEST(SilentRunTest, RefusesPositionsOutsideTheList) {
  SilentRequest r;
  r.position = 32;
  std::string error;
  EXPECT_FALSE(RunSilent(r, &error));
  // The message names the allowed range and the refused value.
  EXPECT_EQ(error, "the style position must be between 1 and 31, not 32");
}

}  // namespace
}  // namespace velloria
