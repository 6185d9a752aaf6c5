// Three paintings built from many small brush impressions:
// - style 5, DrawBrushstrokePainting: curved strokes of an alpha brush laid along the edges
//   of the photograph, first a coarse underpainting at half size, then 501 rounds of finer
//   strokes; from round 15 on a stroke stays only where it brings the painting closer to
//   the photograph;
// - style 27, DrawWatercolourPainting: watercolour blobs, each a 150-sided polygon grown
//   until the photograph's colour departs from the blob's, blended in with a radial
//   fall-off and paper grain, then darkened by a contour layer;
// - style 28, DrawBristleBrushPainting: straight strokes of a round bristle brush stamped
//   across the local gradient, from large ground strokes down to small detail strokes.
// Each seeds the run context's generator itself (1969, 1969, 69006). A preview is a run
// with ctx.isPreview(); it shows its progress through ctx.LiveView, a full run
// through ctx.RefreshDrawing and ctx.Progress.
#pragma once

#include <cmath>
#include <cstdint>

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// --- The gradient both stroke paintings steer by --------------------------------------
// At an interior pixel (1 <= x <= W - 2, 1 <= y <= H - 2) of a 24-bit picture, per channel
// V = 3 p(-1,-1) + 10 p(0,-1) + 3 p(1,-1) - 3 p(-1,1) - 10 p(0,1) - 3 p(1,1) (row above
// minus row below) and H = 3 p(-1,-1) + 10 p(-1,0) + 3 p(-1,1) - 3 p(1,-1) - 10 p(1,0)
// - 3 p(1,1) (left column minus right column); v and h are the largest channel values
// (signed, not by magnitude).
struct PaintGradient {
  int32_t h = 0;
  int32_t v = 0;
  int32_t Strength() const { return std::abs(h) + std::abs(v); }
  // The gradient's angle turned by a quarter turn: strokes run along the edges.
  double EdgeAngle() const {
    return std::atan2(static_cast<double>(v), static_cast<double>(h)) + 1.5707;
  }
};

inline PaintGradient GradientAt(const Bitmap& picture, int x, int y) {
  const int bpp = picture.bytesPerPixel();
  const uint8_t* above = picture.row(y - 1) + (x - 1) * bpp;
  const uint8_t* middle = picture.row(y) + (x - 1) * bpp;
  const uint8_t* below = picture.row(y + 1) + (x - 1) * bpp;
  PaintGradient g{INT32_MIN, INT32_MIN};
  for (int c = 0; c < 3; ++c) {
    const int v = 3 * above[c] + 10 * above[bpp + c] + 3 * above[2 * bpp + c] - 3 * below[c] -
                  10 * below[bpp + c] - 3 * below[2 * bpp + c];
    const int h = 3 * above[c] + 10 * middle[c] + 3 * below[c] - 3 * above[2 * bpp + c] -
                  10 * middle[2 * bpp + c] - 3 * below[2 * bpp + c];
    if (v > g.v) g.v = v;
    if (h > g.h) g.h = h;
  }
  return g;
}

// --- Style 5 -----------------------------------------------------------------------------
// P1 stroke length, P2 number of brushstrokes, P3 level of abstraction (0..100), P4 colour
// intensity, P5 brushstrokes intensity. `source` is read only; `output` becomes the
// source's size, white, then the painting, sharpened and given AdjustSaturation((P4 * 100
// - 12800) div 128). The brushes are the repository's RoundStampBrush, FlatStampBrush and
// SmallStampBrush. A stopped run keeps what was painted and skips the finishing steps.
void DrawBrushstrokePainting(const Bitmap& source, Bitmap& output, const StyleParams& p,
                             RunContext& ctx);

// The stamp of style 5: for every brush pixel with alpha a > 0 whose target (px + bx,
// py + by) lies inside `target`, per channel mix = ((255 - a) T + brush a) div 255, then
// T := (kw T + sw mix) div 255. The style's weights always add up to 255 (kw + sw = 255),
// which this stamp requires: it leaves the pixels of alpha 0 alone by that identity.
void StampPainting2Brush(const Bitmap& brush, Bitmap& target, int px, int py, int sw, int kw);

// --- Style 27 ----------------------------------------------------------------------------
// P1 number of iterations, P2 size of paintbrush, P3 precision of paintbrush (0..100), P4
// edge intensity, P5 darken/lighten. `sheet` (the source's size) is painted in place: it is
// filled white first when `startFromSource` is set, otherwise the blobs go over what it
// holds and a lightness step follows. `paper` and `paperMean` are the watercolour paper of
// LoadPaperTextures. When P4 > 0 the contour layer is AddContourStrokes with its soften and
// texture options (`contourFinishing`, ApplyContourOptions). A sheet of another size than
// the source is replaced by white paper of the source's size.
void DrawWatercolourPainting(const Bitmap& source, Bitmap& sheet, const StyleParams& p,
                             bool startFromSource, const PaperArray& paper, int32_t paperMean,
                             const SelfFinishing& contourFinishing, RunContext& ctx);

// The lightness step of style 27 on one colour (red, green, blue in, out): through the
// 0..240 HLS model, L += max(0, ((L - 128) div 2 - 2 S + 480) * 255 div (8162 - 32 P5))
// (only when P5 > 0), L at most 240, back to RGB, then + P5 div 5 per channel, at most 255.
void Painting9Lightness(uint8_t& red, uint8_t& green, uint8_t& blue, int p5);

// --- Style 28 ----------------------------------------------------------------------------
// P1 minimum brush size, P2 number of iterations, P3 level of abstraction (0..100), P4
// strength of effect, P5 saturation. `source` (a copy) first gets AdjustSaturation((P5 *
// 100 - 12800) div 128); `output` becomes the source's size, white, then the painting,
// sharpened three times. `brush` is the 32-bit round bristle brush (black, shape in alpha;
// the repository's ReliefStampBrush or the user's). `tripled`: the "x 2" option, strokes three
// times as long and wide. Pictures under 3 x 3 get no strokes (the gradient needs a
// neighbour on every side).
void DrawBristleBrushPainting(Bitmap& source, Bitmap& output, const StyleParams& p,
                              const Bitmap& brush, bool tripled, RunContext& ctx);

}  // namespace velloria
