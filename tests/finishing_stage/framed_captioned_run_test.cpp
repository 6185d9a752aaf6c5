// A drawing run with a frame and a caption gives the very bytes of the same run without them
// followed by the frame step and the text step applied by hand, for every frame kind; the
// caption library is the real one, installed as the programs install it.
#include <gtest/gtest.h>

#include "captions/caption_step.h"
#include "captions/caption_test_support.h"
#include "engine/caption_hook.h"
#include "engine/drawing_run.h"
#include "finishing/frame_step.h"

namespace velloria {
namespace {

Bitmap Scene(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.setColour(x, y, RgbColour((x * 255) / width, (y * 255) / height, ((x + y) * 7) % 256));
  return b;
}

class FramedCaptionedRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::EnsureGuiApplication();
    InstallCaptionStep(&ApplyCaption);
  }
  static void TearDownTestSuite() { InstallCaptionStep(nullptr); }

  // One run of `style` on the scene with the model's finishing options; the drawing.
  Bitmap Run(int style, const FinishingOptions& finishing, RunStatus* status = nullptr) {
    Workspace ws;
    ws.Source = Scene(96, 64);
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    ParameterModel model;
    model.CurrentStyle = style;
    model.Options.AddFrame = finishing.AddFrame;
    model.Options.Frame = finishing.Frame;
    model.Options.AddText = finishing.AddText;
    model.Options.Text = finishing.Text;
    History history;
    RunContext ctx;
    DrawingRunOptions options;
    options.Seed = 1234;
    options.RecordHistory = false;
    const RunResult result = RunDrawing(ws, model, history, ctx, options);
    if (status) *status = result.status;
    EXPECT_TRUE(result.error.empty()) << result.error;
    return ws.Drawing;
  }
};

TEST_F(FramedCaptionedRunTest, SameBytesAsTheStepsAppliedByHand) {
  struct Case {
    FrameKind kind;
    int style;
  };
  // Painting 7 (15) makes the brushstroke border paint in its own manner; the others do not.
  const Case cases[] = {{FrameKind::Solid, 1},         {FrameKind::Lined, 21},
                        {FrameKind::Realistic, 14},    {FrameKind::Coloured, 14},
                        {FrameKind::Triptych, 3},      {FrameKind::Brushstrokes, 15},
                        {FrameKind::Brushstrokes, 14}, {FrameKind::Custom, 14}};
  for (const Case& c : cases) {
    FinishingOptions finishing;
    finishing.AddFrame = true;
    finishing.Frame.Kind = static_cast<int>(c.kind);
    finishing.Frame.Margin = 24;
    finishing.Frame.RealisticPicture = 7;
    finishing.Frame.ColouredPicture = 2;
    finishing.Frame.TintRed = 40, finishing.Frame.TintBlue = -60;
    finishing.Frame.PanelSpacing = 9;
    finishing.Frame.FrameFillColour = RgbColour(30, 60, 90);
    finishing.Frame.FrameLineColour = RgbColour(250, 200, 0);
    finishing.AddText = true;
    finishing.Text.Caption = "Été";
    finishing.Text.FontSize = 11;
    finishing.Text.FontColour = 0x00FFFF;
    finishing.Text.Opacity = 190;

    RunStatus status = RunStatus::Failed;
    const Bitmap finished = Run(c.style, finishing, &status);
    ASSERT_EQ(status, RunStatus::Completed);

    Bitmap byHand = Run(c.style, FinishingOptions{});
    ASSERT_EQ(byHand.width(), 96);
    FrameOptions frame;
    frame.kind = c.kind;
    frame.margin = 24;
    frame.pictureNumber = c.kind == FrameKind::Coloured ? 2 : 7;
    frame.tint = {40, 0, -60};
    frame.panelSpacing = 9;
    frame.fillColour = RgbColour(30, 60, 90);
    frame.lineColour = RgbColour(250, 200, 0);
    frame.drawnWithRandomStrokes = c.style == 15;
    frame.randomStrokesPaper = kWhite;
    RunContext ctx;
    ASSERT_TRUE(ApplyFrame(byHand, 96, 64, frame, ctx).ok());
    CaptionSettings caption;
    caption.text = "Été";
    caption.fontFamily = "DejaVu Sans";
    caption.pointSize = 11;
    caption.colour = RgbColour(255, 255, 0);
    caption.opacity = 190;
    caption.frameBorderX = (byHand.width() - 96) / 2;
    caption.frameBorderY = (byHand.height() - 64) / 2;
    const CaptionResult written = ApplyCaption(byHand, caption);
    ASSERT_TRUE(written.written);
    EXPECT_EQ(finished, byHand) << static_cast<int>(c.kind) << " style " << c.style;
  }
}

}  // namespace
}  // namespace velloria
