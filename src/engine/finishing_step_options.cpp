/*
 * Turns the stored frame and text settings into the options the frame step and the text step take.
 * FrameOptionsFor copies fields across, picks the picture number by kind and marks drawings made
 * by style 15. CaptionSettingsFor replaces unstored or out-of-range values with the text window's
 * starting choices. It works out the frame borders from the workspace sizes that Finalize records,
 * so it is called after those are set.
 */
#include "engine/finishing_step_options.h"

#include <algorithm>

namespace velloria {
namespace {

// Painting 7, the random-strokes style the brushstroke border paints with.
constexpr int32_t kRandomStrokesStyle = 15;

constexpr CaptionAnchor kStartingAnchor = CaptionAnchor::BottomRight;
constexpr int kStartingPointSize = 12;

}  // namespace

FrameOptions FrameOptionsFor(const FinishingOptions& options, int32_t drawnStyle,
                             ColourValue canvasColour) {
  const FrameSettings& f = options.Frame;
  FrameOptions o;
  o.addFrame = options.AddFrame;
  o.kind = static_cast<FrameKind>(f.Kind);
  o.margin = f.Margin;
  o.fillColour = f.FrameFillColour;
  o.lineColour = f.FrameLineColour;
  // Every kind other than Coloured takes the realistic picture number.
  o.pictureNumber = o.kind == FrameKind::Coloured ? f.ColouredPicture : f.RealisticPicture;
  o.tint = {f.TintRed, f.TintGreen, f.TintBlue};
  o.panelSpacing = f.PanelSpacing;
  o.customPicturePath = f.CustomPicturePath;
  o.autofit = f.Autofit;
  o.drawnWithRandomStrokes = drawnStyle == kRandomStrokesStyle;
  o.randomStrokesPaper = canvasColour;
  return o;
}

CaptionSettings CaptionSettingsFor(const FinishingOptions& options, const Workspace& ws) {
  const TextSettings& t = options.Text;
  CaptionSettings c;
  c.text = t.Caption;
  // An empty font name falls back to the font of a default-constructed TextSettings.
  c.fontFamily = t.FontName.empty() ? TextSettings{}.FontName : t.FontName;
  // Example: a stored size above kMaxCaptionPoints is lowered to it, and kTextNotStored gives 12.
  c.pointSize = t.FontSize == kTextNotStored
                    ? kStartingPointSize
                    : std::clamp<int32_t>(t.FontSize, kMinCaptionPoints, kMaxCaptionPoints);
  c.bold = t.FontStyle.Bold;
  c.italic = t.FontStyle.Italic;
  c.underline = t.FontStyle.Underline;
  c.strikeOut = t.FontStyle.Strikeout;
  // Any value outside 0..kLargestColourValue, including the unstored -1, gives white.
  c.colour = t.FontColour >= 0 && t.FontColour <= kLargestColourValue
                 ? static_cast<ColourValue>(t.FontColour)
                 : kWhite;
  c.shadow = t.Shadow;
  c.opacity = std::clamp<int32_t>(t.Opacity, 0, 255);
  // Anchors outside 0..kCaptionAnchorCount - 1 give bottom right.
  c.anchor = t.Anchor >= 0 && t.Anchor < kCaptionAnchorCount ? static_cast<CaptionAnchor>(t.Anchor)
                                                             : kStartingAnchor;
  // Negative positions, including the unstored value, become 0.
  c.userX = std::max<int32_t>(t.AnchorX, 0);
  c.userY = std::max<int32_t>(t.AnchorY, 0);
  // Without the frame option the borders keep their defaults. Example: an 1100 x 900 drawing
  // framed from an 800 x 600 source gives borders of 150 and 150.
  if (options.AddFrame) {
    c.frameBorderX = (ws.DrawingWidth - ws.SourceWidth) / 2;
    c.frameBorderY = (ws.DrawingHeight - ws.SourceHeight) / 2;
  }
  return c;
}

}  // namespace velloria
