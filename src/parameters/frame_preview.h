// The frames window's preview: the source picture framed by the real frame step, small
// enough to compute in a moment. The drawn kinds (solid, lined, brushstrokes) show the
// framed picture's top-left corner at full size, so the margin, the line and the strokes
// show as they will be; the picture kinds (realistic, coloured, triptych, custom) show the
// whole framed picture, made from a reduced copy of the source, fitted into the preview.
// No widgets: the window computes it on a worker thread.
#pragma once

#include <QImage>
#include <QString>

#include "finishing/frame_options.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// The side of the square preview, and the width of the black border drawn around it.
inline constexpr int kFramePreviewSide = 200;
inline constexpr int kFramePreviewBorder = 2;
// The longest side of the reduced source the picture kinds are framed on.
inline constexpr int kFramePreviewReducedSide = 300;
// The corner cut from the source for the drawn kinds: wider than the preview, so the
// frame's right and bottom parts (lines, the right brushstroke band) stay outside it.
inline constexpr int kFramePreviewCornerSide = kFramePreviewSide + 20;
// A margin above this shows nothing but the fill colour in the corner (the lined frame's
// line lies at (margin - 5) div 2 >= the preview's side), so the corner is made with it.
inline constexpr int kFramePreviewLargestCornerMargin = 2 * kFramePreviewSide + 20;
// Below this margin the preview paints the brushstroke border; above it the corner shows
// the margin only (the strokes of a wide band take too long for a preview).
inline constexpr int kFramePreviewStrokedMarginLimit = 350;

// What the preview is made from, cut once from the source when the window opens.
struct FramePreviewSource {
  Bitmap corner;       // the source's top-left kFramePreviewCornerSide square (or less)
  Bitmap reduced;      // the whole source, its longest side at most kFramePreviewReducedSide
  double scale = 1.0;  // reduced size / source size
};
FramePreviewSource MakeFramePreviewSource(const Bitmap& source);

// Whether a kind shows the framed corner at full size (true) or the whole framed picture.
bool FramePreviewShowsCorner(FrameKind kind);

// The options the preview frames its piece of the source with: for the corner kinds the
// margin is kept below kFramePreviewLargestCornerMargin (and a wide brushstroke margin is
// shown as its solid margin); for the others the margin and the panel spacing are scaled
// like the reduced source.
FrameOptions FramePreviewOptions(FrameOptions options, double scale);

struct FramePreview {
  QImage picture;  // kFramePreviewSide square, RGB32
  QString error;   // why the frame step refused (the preview then shows the background)
};

// The preview for `options` (the "Add frame" option is taken as on).
FramePreview ComputeFramePreview(const FramePreviewSource& source, const FrameOptions& options,
                                 RunContext& ctx);

}  // namespace velloria
