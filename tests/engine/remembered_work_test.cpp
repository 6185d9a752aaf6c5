#include "engine/remembered_work.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/parameter_files.h"

namespace velloria {
namespace {

// What is written comes back: the style, the values of every style and every option.
TEST(RememberedWork, TextRoundTrip) {
  ParameterModel written;
  ASSERT_TRUE(written.SelectPosition(Style(9).styleListIndex));
  written.ParamValues[3] = {1, 2, 3, 4, 5};
  written.Options = {true, false, true, true, false, true, false, 7, 2, 55, {}, {}};
  const std::string text = FormatRememberedWork(written);

  ParameterModel read;
  ApplyParameterText(text, read);
  ApplyFinishingOptionsText(text, read.Options);
  EXPECT_EQ(read.CurrentStyle, 9);
  EXPECT_EQ(read.ParamValues[3], written.ParamValues[3]);
  EXPECT_EQ(read.Options.SoftenEdges, true);
  EXPECT_EQ(read.Options.AddFrame, false);
  EXPECT_EQ(read.Options.Texture, true);
  EXPECT_EQ(read.Options.AddText, true);
  EXPECT_EQ(read.Options.DoubleStyle15, true);
  EXPECT_EQ(read.Options.TextureNumber, 7);
  EXPECT_EQ(read.Options.TextureWeight, 2);
  EXPECT_EQ(read.Options.TextureStrength, 55);
}

// A hand-edited or damaged section: numbers outside their ranges are brought in, lines
// that are not "name=number" and unknown names are skipped, nothing before the header
// counts.
TEST(RememberedWork, DamagedOptionsAreKeptInRange) {
  FinishingOptions options;
  ApplyFinishingOptionsText(
      "TextureNumber=3\r\n[Finishing options]\r\nTextureNumber=99\nTextureStrength=-4\r\n"
      "TextureWeight=x\r\nSoftenEdges=2\r\nColour=5\r\nno equals sign\r\nTexture=1junk\r\n",
      options);
  EXPECT_EQ(options.TextureNumber, 9);
  EXPECT_EQ(options.TextureStrength, 0);
  EXPECT_EQ(options.TextureWeight, -1);
  EXPECT_TRUE(options.SoftenEdges);
  EXPECT_FALSE(options.Texture);
}

TEST(RememberedWork, LivesBesideTheSettingsFile) {
  EXPECT_EQ(RememberedWorkPath("/home/u/.config/Velloria/Velloria.ini"),
            "/home/u/.config/Velloria/LastWork.vlr");
}

}  // namespace
}  // namespace velloria
