// The finishing stage wired through the drawing run: the frame and text settings the user
// keeps turned into the frame step's and the text step's own settings, the order of the two
// steps, and what a stopped run or a refused option gets. The text step is a recording stand-in
// here (the real one needs QtGui); tests/finishing_stage checks the real pictures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/caption_hook.h"
#include "engine/drawing_run.h"
#include "engine/finishing_step_options.h"
#include "engine/style_catalogue.h"
#include "scratch_folder.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

Bitmap Gradient(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(20 * x, 15 * y, 200 - 10 * x));
  return b;
}

TEST(FrameOptionsFor, EverySettingReachesTheFrameStep) {
  FinishingOptions o;
  o.AddFrame = true;
  o.Frame.Kind = 3;
  o.Frame.Margin = 48;
  o.Frame.RealisticPicture = 9;
  o.Frame.ColouredPicture = 4;
  o.Frame.TintRed = -20, o.Frame.TintGreen = 30, o.Frame.TintBlue = 255;
  o.Frame.PanelSpacing = 12;
  o.Frame.FrameFillColour = RgbColour(1, 2, 3);
  o.Frame.FrameLineColour = RgbColour(4, 5, 6);
  o.Frame.CustomPicturePath = "/frames/oval.png";
  o.Frame.Autofit = false;
  const FrameOptions f = FrameOptionsFor(o, 4, RgbColour(9, 9, 9));
  EXPECT_TRUE(f.addFrame);
  EXPECT_EQ(f.kind, FrameKind::Coloured);
  EXPECT_EQ(f.margin, 48);
  EXPECT_EQ(f.pictureNumber, 4);  // the coloured frame's own number
  EXPECT_EQ(f.tint, (FrameTint{-20, 30, 255}));
  EXPECT_EQ(f.panelSpacing, 12);
  EXPECT_EQ(f.fillColour, RgbColour(1, 2, 3));
  EXPECT_EQ(f.lineColour, RgbColour(4, 5, 6));
  EXPECT_EQ(f.customPicturePath, "/frames/oval.png");
  EXPECT_FALSE(f.autofit);
  EXPECT_FALSE(f.drawnWithRandomStrokes);
}

TEST(FrameOptionsFor, PictureNumberAndBrushstrokePaperFollowTheKindAndStyle) {
  struct Case {
    int kind;
    int drawnStyle;
    int picture;
    bool randomStrokes;
  };
  const Case cases[] = {
      {2, 4, 9, false},  // realistic: the realistic number
      {3, 4, 4, false},  // coloured: the coloured number
      {0, 4, 9, false},  // the other kinds carry the realistic one, unused
      {5, 15, 9, true},  // a drawing of Painting 7 is bordered in its own manner
      {5, 16, 9, false},
  };
  for (const Case& c : cases) {
    FinishingOptions o;
    o.Frame.Kind = c.kind;
    o.Frame.RealisticPicture = 9;
    o.Frame.ColouredPicture = 4;
    const FrameOptions f = FrameOptionsFor(o, c.drawnStyle, RgbColour(7, 8, 9));
    EXPECT_EQ(f.pictureNumber, c.picture) << c.kind;
    EXPECT_EQ(f.drawnWithRandomStrokes, c.randomStrokes) << c.drawnStyle;
    EXPECT_EQ(f.randomStrokesPaper, RgbColour(7, 8, 9));
    EXPECT_FALSE(f.addFrame);
  }
}

TEST(CaptionSettingsFor, StoredValuesAndTheirStartingChoices) {
  struct Case {
    TextSettings text;
    int pointSize;
    ColourValue colour;
    CaptionAnchor anchor;
    int userX, userY;
  };
  auto text = [](int anchor, int x, int y, int size, int colour) {
    TextSettings t;
    t.Anchor = anchor, t.AnchorX = x, t.AnchorY = y, t.FontSize = size, t.FontColour = colour;
    return t;
  };
  const Case cases[] = {
      // Nothing stored: bottom right, 12 points, white.
      {text(-1, -1, -1, -1, -1), 12, kWhite, CaptionAnchor::BottomRight, 0, 0},
      {text(0, 40, 25, 30, 0x0000FF), 30, RgbColour(255, 0, 0), CaptionAnchor::UserDefined, 40, 25},
      {text(5, -1, 7, 1638, 0x123456), kMaxCaptionPoints, 0x123456u, CaptionAnchor::Middle, 0, 7},
      {text(12, 3, 4, 0, 0x1000000), kMinCaptionPoints, kWhite, CaptionAnchor::BottomRight, 3, 4},
      {text(1, 0, 0, -7, -5), kMinCaptionPoints, kWhite, CaptionAnchor::TopLeft, 0, 0},
  };
  Workspace ws;
  for (const Case& c : cases) {
    FinishingOptions o;
    o.Text = c.text;
    const CaptionSettings s = CaptionSettingsFor(o, ws);
    EXPECT_EQ(s.pointSize, c.pointSize) << c.text.FontSize;
    EXPECT_EQ(s.colour, c.colour) << c.text.FontColour;
    EXPECT_EQ(s.anchor, c.anchor) << c.text.Anchor;
    EXPECT_EQ(s.userX, c.userX);
    EXPECT_EQ(s.userY, c.userY);
  }
}

TEST(CaptionSettingsFor, TextFontShadowOpacityAndFrameBorders) {
  FinishingOptions o;
  o.Text.Caption = "Été à Köln";
  o.Text.FontName = "DejaVu Serif";
  o.Text.FontStyle.Bold = true;
  o.Text.FontStyle.Italic = true;
  o.Text.Shadow = false;
  o.Text.Opacity = 400;
  Workspace ws;
  ws.SourceWidth = 100, ws.SourceHeight = 60;
  ws.DrawingWidth = 151, ws.DrawingHeight = 110;
  CaptionSettings s = CaptionSettingsFor(o, ws);
  EXPECT_EQ(s.text, "Été à Köln");
  EXPECT_EQ(s.fontFamily, "DejaVu Serif");
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.italic);
  EXPECT_FALSE(s.shadow);
  EXPECT_EQ(s.opacity, 255);
  EXPECT_EQ(s.frameBorderX, 0);  // no frame option: the corners are the drawing's
  EXPECT_EQ(s.frameBorderY, 0);
  o.AddFrame = true;
  o.Text.Opacity = -3;
  o.Text.FontName.clear();
  s = CaptionSettingsFor(o, ws);
  EXPECT_EQ(s.frameBorderX, 25);
  EXPECT_EQ(s.frameBorderY, 25);
  EXPECT_EQ(s.opacity, 0);
  EXPECT_EQ(s.fontFamily, TextSettings{}.FontName);
}

// What the stand-in text step was handed, call by call.
struct CaptionCall {
  int drawingWidth = 0;
  int drawingHeight = 0;
  ColourValue corner = 0;
  CaptionSettings settings;
};
std::vector<CaptionCall>& CaptionCalls() {
  static std::vector<CaptionCall> calls;
  return calls;
}

// Records the call and marks the drawing's top-left pixel, so a test sees that the text step
// changed the picture the run keeps.
CaptionResult RecordingCaptionStep(Bitmap& drawing, const CaptionSettings& settings) {
  CaptionCalls().push_back({drawing.width(), drawing.height(), drawing.colourAt(0, 0), settings});
  drawing.setColour(0, 0, RgbColour(1, 254, 1));
  CaptionResult result;
  result.written = true;
  return result;
}

class FinishingStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CaptionCalls().clear();
    InstallCaptionStep(&RecordingCaptionStep);
    ws.Source = Gradient(12, 9);
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    model.CurrentStyle = kNoEffectStyle;
    model.Options.Frame.Kind = static_cast<int>(FrameKind::Solid);
    model.Options.Frame.Margin = 10;
    model.Options.Frame.FrameFillColour = RgbColour(200, 10, 10);
  }
  void TearDown() override { InstallCaptionStep(nullptr); }
  RunResult Run(RunContext& ctx) {
    DrawingRunOptions options;
    options.RecordHistory = false;
    return RunDrawing(ws, model, history, ctx, options);
  }
  Workspace ws;
  ParameterModel model;
  History history;
};

TEST_F(FinishingStageTest, TextIsWrittenOnTheFramedDrawingInsideTheFrame) {
  model.Options.AddFrame = true;
  model.Options.AddText = true;
  model.Options.Text.Caption = "x";
  RunContext ctx;
  ASSERT_EQ(Run(ctx).status, RunStatus::Completed);
  // The solid frame: 12 x 9 plus a margin of 10, the drawing at (5, 5).
  EXPECT_EQ(ws.DrawingWidth, 22);
  EXPECT_EQ(ws.DrawingHeight, 19);
  ASSERT_EQ(CaptionCalls().size(), 1u);
  const CaptionCall& call = CaptionCalls()[0];
  EXPECT_EQ(call.drawingWidth, 22);  // after the frame, on the framed picture
  EXPECT_EQ(call.drawingHeight, 19);
  EXPECT_EQ(call.corner, RgbColour(200, 10, 10));
  EXPECT_EQ(call.settings.frameBorderX, 5);
  EXPECT_EQ(call.settings.frameBorderY, 5);
  EXPECT_EQ(call.settings.text, "x");
  EXPECT_EQ(ws.Drawing.colourAt(0, 0), RgbColour(1, 254, 1));
  // Inside the two rows and columns the margin lines repaint, the drawing itself.
  EXPECT_EQ(ws.Drawing.colourAt(7, 7), ws.Source.colourAt(2, 2));
}

TEST_F(FinishingStageTest, EachOptionAloneAddsOnlyItsStep) {
  struct Case {
    bool frame, text;
    int width;
    size_t captions;
  };
  for (const Case c :
       {Case{false, false, 12, 0}, Case{true, false, 22, 0}, Case{false, true, 12, 1}}) {
    SetUp();
    model.Options.AddFrame = c.frame;
    model.Options.AddText = c.text;
    RunContext ctx;
    ASSERT_EQ(Run(ctx).status, RunStatus::Completed);
    EXPECT_EQ(ws.Drawing.width(), c.width) << c.frame << c.text;
    EXPECT_EQ(ws.DrawingWidth, c.width);
    EXPECT_EQ(CaptionCalls().size(), c.captions);
  }
}

TEST_F(FinishingStageTest, StoppedRunGetsNoFrameAndNoText) {
  model.Options.AddFrame = true;
  model.Options.AddText = true;
  ws.Source = Gradient(40, 300);
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  model.ParamValues[kNoEffectStyle] = {128, 128, 90, 128, 0};  // saturation: row by row
  // Stops the run the first time it serves the message loop, as Cancel would.
  TestRun ctx(RunKind::Quiet);
  ctx.onPump = [](TestRun& run) {
    if (run.Processing) run.StopRequested = true;
  };
  ASSERT_EQ(Run(ctx).status, RunStatus::Stopped);
  EXPECT_EQ(ws.Drawing.width(), 40);
  EXPECT_EQ(ws.Drawing.height(), 300);
  EXPECT_EQ(ws.DrawingWidth, 40);
  EXPECT_TRUE(CaptionCalls().empty());
}

TEST_F(FinishingStageTest, RefusedBeforeDrawingWhenTheFrameOrTextCannotBeAdded) {
  ScratchFolder folder;
  const std::string notAPicture = folder.write("frame.png", {'n', 'o', 't'});
  struct Case {
    const char* what;
    int kind;
    int margin;
    std::string picture;
    bool uninstallText;
  };
  const Case cases[] = {
      {"custom picture that is not one", 6, 10, notAPicture, false},
      {"framed picture over the limits", 0, 5000, "", false},
      {"caption without a text step", 0, 10, "", true},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.margin == 5000) ws.Source = Gradient(20000, 1);
    ws.Drawing = Bitmap::Filled(3, 3, RgbColour(9, 9, 9));
    model.Options.AddFrame = !c.uninstallText;
    model.Options.AddText = c.uninstallText;
    model.Options.Frame.Kind = c.kind;
    model.Options.Frame.Margin = c.margin;
    model.Options.Frame.CustomPicturePath = c.picture;
    if (c.uninstallText) InstallCaptionStep(nullptr);
    RunContext ctx;
    const RunResult result = Run(ctx);
    EXPECT_EQ(result.status, RunStatus::Refused) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
    EXPECT_EQ(ws.Drawing, Bitmap::Filled(3, 3, RgbColour(9, 9, 9))) << c.what;
  }
  EXPECT_TRUE(CaptionCalls().empty());
}

TEST_F(FinishingStageTest, EmptyCaptionNeedsNoTextStep) {
  InstallCaptionStep(nullptr);
  model.Options.AddText = true;
  model.Options.Text.Caption.clear();
  RunContext ctx;
  ASSERT_EQ(Run(ctx).status, RunStatus::Completed);
  EXPECT_EQ(ws.Drawing, ws.Source);
}

}  // namespace
}  // namespace velloria
