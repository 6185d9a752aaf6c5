/*
 * Implements the two edge sketches and the stroke helpers they share. Each style whitens the
 * drawing, then DrawStrokes walks the luma plane row by row: edge pixels get a stroke along the
 * Sobel direction, other pixels a random hatch. DrawStrokes returns false on a stop, so the later
 * steps are skipped. Strokes only ever lower channels, so overlapping strokes add up.
 */
#include "styles/edge_pencil.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "imaging/colour.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/texture_overlay.h"
#include "styles/direction_table.h"

namespace velloria {
namespace {

// Lowers the three colour channels of (px, py) by h, not below 0, when the pixel lies in
// columns 0 .. W - 2 and rows 0 .. H - 2.
inline void Lower(Bitmap& out, int px, int py, int h) {
  // The bounds leave out the last column and row, so strokes never touch column W - 1 or row H -
  // 1.
  if (px < 0 || py < 0 || px >= out.width() - 1 || py >= out.height() - 1) return;
  uint8_t* p = out.pixel(px, py);
  for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] > h ? p[c] - h : 0);
}

void DarkenStrokeCosSin(Bitmap& out, int x, int y, double cosA, double sinA, StrokeShape shape) {
  // At count 0, dx = dy = 0, so the centre is lowered twice; start 10 with limit 3 lowers the
  // centre by 20, then the pairs by 9, 8 and 7.
  for (int count = 0; count <= shape.limit; ++count) {
    const int h = shape.start - count;
    if (h < 1) return;
    const int dx = static_cast<int>(Floor(count * cosA));
    const int dy = static_cast<int>(Floor(count * sinA));
    Lower(out, x - dx, y - dy, h);
    Lower(out, x + dx, y + dy, h);
  }
}

// Hatch angles r + g div 8 radians take the integer values 0 .. 2 + 31.
struct HatchAngles {
  std::array<double, 34> cosA;
  std::array<double, 34> sinA;
  HatchAngles() {
    // Index k is the angle in whole radians; r up to 2 plus 255 div 8 = 31 gives the top index 33.
    for (int k = 0; k < 34; ++k) {
      cosA[k] = std::cos(static_cast<double>(k));
      sinA[k] = std::sin(static_cast<double>(k));
    }
  }
};

// The hatching of a pixel that is not an edge pixel: E = max(0, 382 - P4 - 2g); one draw
// r = Random(3); a stroke at r + g div 8 radians with limit E div 32 and h = E div 12 - count.
inline void Hatch(Bitmap& out, int x, int y, int g, int darkenLighten, const HatchAngles& angles,
                  RunContext& ctx) {
  // Example: P4 = 100 and grey 50 give E = 182, a stroke of limit 5 starting at 15; with P4 = 100,
  // a grey of 141 or more gives E div 12 = 0, so nothing is drawn.
  int e = 382 - darkenLighten - 2 * g;
  if (e < 0) e = 0;
  // The random draw is made for every hatched pixel, even when E is 0 and nothing is drawn, so the
  // sequence advances once per such pixel.
  const int r = ctx.random().Random(3);
  const int k = r + g / 8;
  DarkenStrokeCosSin(out, x, y, angles.cosA[k], angles.sinA[k], {e / 32, e / 12});
}

enum class Variant { BlackAndWhite, Colour };

// Step 2 of both styles: edge strokes and hatching over rows 1 .. H - 2, with progress,
// message loop, drawing refresh or live view and stop test. Returns false when stopped.
bool DrawStrokes(const Bitmap& source, Bitmap& drawing, const EdgeSketchSettings& p,
                 Variant variant, RunContext& ctx) {
  const int w = source.width();
  const int h = source.height();
  // Too small for a 3 x 3 neighbourhood: this counts as finished, so the later steps still run on
  // the white sheet.
  if (w < 3 || h < 3) return true;
  const std::vector<uint8_t> grey = GreyPlane(source);
  static const HatchAngles angles;
  const int bpp = drawing.bytesPerPixel();
  for (int y = 1; y <= h - 2; ++y) {
    const uint8_t* up = grey.data() + static_cast<size_t>(y - 1) * w;
    const uint8_t* mid = up + w;
    const uint8_t* down = mid + w;
    for (int x = 1; x <= w - 2; ++x) {
      if (variant == Variant::Colour) {
        const uint8_t* d = drawing.row(y) + static_cast<size_t>(x) * bpp;
        // Only the colour variant skips pure black pixels; they get neither a stroke nor a hatch,
        // and no random draw is made for them.
        if (d[0] + d[1] + d[2] == 0) continue;  // already pure black
      }
      const Sobel g = SobelOfRows(up, mid, down, x);
      if (IsEdgePixel(g, p.edgeThreshold)) {
        const int a = EdgeStrength(g);
        const StrokeShape shape = variant == Variant::Colour
                                      ? ColourSobelStrokeShape(a, p.edgeIntensity, p.strokeLength)
                                      : SobelStrokeShape(a, p.edgeIntensity, p.strokeLength);
        EdgeStrokes(drawing, x, y, g, shape);
      } else {
        Hatch(drawing, x, y, mid[x], p.darkenLighten, angles, ctx);
      }
    }
    // A colour preview reports no per-row progress; the black-and-white style reports it even in a
    // preview.
    if (variant == Variant::BlackAndWhite || !ctx.isPreview()) {
      ctx.Progress(y * 100 / h, 99, 1, 1);
    }
    // Every 20 rows, a full run serves the message loop and may refresh the pane, while a preview
    // sends the partial drawing to the live view; the stop flag is read only here.
    if (y % 20 == 0) {
      if (!ctx.isPreview()) {
        ctx.pump();
        if (ctx.mayShowDrawing()) ctx.RefreshDrawing(drawing);
      } else {
        ctx.LiveView(drawing, y * 100 / h);
      }
      if (ctx.StopRequested) return false;
    }
  }
  return true;
}

// Step 1 of both styles: the drawing takes the source's size and format, all white.
void WhitePaper(const Bitmap& source, Bitmap& drawing) {
  drawing = source;
  drawing.fill(kWhite);
}

void ApplyFinishing(Bitmap& drawing, const SelfFinishing& finishing) {
  if (finishing.SoftenEdges) SoftenImage(drawing);
  if (finishing.Texture != nullptr)
    OverlayTexture(drawing, *finishing.Texture, finishing.TextureStrength);
}

// Style 2 step 3: each channel between screen and multiply of source and drawing by P5,
// rows 1 .. H - 2, columns 1 .. W - 2.
void BlendWithSource(const Bitmap& source, Bitmap& drawing, int colourIntensity) {
  const int sb = source.bytesPerPixel();
  const int db = drawing.bytesPerPixel();
  for (int y = 1; y <= source.height() - 2; ++y) {
    const uint8_t* s = source.row(y);
    uint8_t* d = drawing.row(y);
    for (int x = 1; x <= source.width() - 2; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int sv = s[x * sb + c];
        const int dv = d[x * db + c];
        // Example for one channel: sv = 200, dv = 100, P5 = 128 give screen 255 - 8525/256 = 222,
        // multiply 20000/256 = 78, and the result (127*222 + 128*78)/256 = 149. P5 = 0 gives pure
        // screen.
        const int screen = 255 - (255 - sv) * (255 - dv) / 256;
        const int multiply = sv * dv / 256;
        d[x * db + c] = static_cast<uint8_t>(
            Clamp255(((255 - colourIntensity) * screen + colourIntensity * multiply) / 256));
      }
    }
  }
}

}  // namespace

Sobel SobelAt(const Bitmap& source, int x, int y) {
  auto grey = [&](int px, int py) {
    const uint8_t* p = source.pixel(px, py);
    return GreyLuma(p[2], p[1], p[0]);
  };
  const uint8_t up[3] = {uint8_t(grey(x - 1, y - 1)), uint8_t(grey(x, y - 1)),
                         uint8_t(grey(x + 1, y - 1))};
  const uint8_t mid[3] = {uint8_t(grey(x - 1, y)), uint8_t(grey(x, y)), uint8_t(grey(x + 1, y))};
  const uint8_t down[3] = {uint8_t(grey(x - 1, y + 1)), uint8_t(grey(x, y + 1)),
                           uint8_t(grey(x + 1, y + 1))};
  // The three-pixel rows form a tiny grey plane, so column 1 is the pixel itself and SobelOfRows
  // gives the same values as on a full plane.
  return SobelOfRows(up, mid, down, 1);
}

std::vector<uint8_t> GreyPlane(const Bitmap& source) {
  const int w = source.width();
  const int bpp = source.bytesPerPixel();
  std::vector<uint8_t> grey(static_cast<size_t>(w) * source.height());
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* in = source.row(y);
    uint8_t* out = grey.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x, in += bpp)
      out[x] = static_cast<uint8_t>(GreyLuma(in[2], in[1], in[0]));
  }
  return grey;
}

bool IsEdgePixel(Sobel g, int32_t threshold) {
  const int ax = std::abs(g.gx);
  const int ay = std::abs(g.gy);
  // The second test rejects gradients whose |Gx| and |Gy| are within 1 of each other: Gx = 20, Gy
  // = -19 has strength 19 but is no edge pixel.
  return EdgeStrength(g) >= threshold && std::abs(ax - ay) >= 2;
}

StrokeShape SobelStrokeShape(int32_t a, int32_t edgeIntensity, int32_t strokeLength) {
  // Example: a = 80, strokeLength 50 and edgeIntensity 50 give limit 20*50/50 = 20 and start
  // 80*50/100 - 100/4 = 15.
  return {(a / 4) * strokeLength / 50, a * strokeLength / 100 - (150 - edgeIntensity) / 4};
}

StrokeShape ColourSobelStrokeShape(int32_t a, int32_t edgeIntensity, int32_t strokeLength) {
  return {(a / 4) * strokeLength / 50, (a / 2) * strokeLength / 50 - (130 - edgeIntensity) / 4};
}

StrokeShape ContourStrokeShape(int32_t a, int32_t intensity, int32_t length) {
  return {(a / 4) * length / 50, (a / 2) * length / 50 - (150 - intensity) / 4};
}

void DarkenStroke(Bitmap& output, int x, int y, double angle, StrokeShape shape) {
  DarkenStrokeCosSin(output, x, y, std::cos(angle), std::sin(angle), shape);
}

void EdgeStrokes(Bitmap& output, int x, int y, Sobel g, StrokeShape shape) {
  if (shape.start < 1) return;  // not even the centre is darkened
  DarkenStroke(output, x, y, Direction(g.gx, g.gy), shape);
}

void SobelSketch(const Bitmap& source, Bitmap& drawing, const StyleParams& params,
                 const SelfFinishing& finishing, RunContext& ctx) {
  const EdgeSketchSettings p = ViewOf<EdgeSketchSettings>(params);
  WhitePaper(source, drawing);
  if (!DrawStrokes(source, drawing, p, Variant::BlackAndWhite, ctx)) return;
  ApplyFinishing(drawing, finishing);
}

void ColourSobelSketch(const Bitmap& source, Bitmap& drawing, const StyleParams& params,
                       const SelfFinishing& finishing, RunContext& ctx) {
  const EdgeSketchSettings p = ViewOf<EdgeSketchSettings>(params);
  WhitePaper(source, drawing);
  if (!DrawStrokes(source, drawing, p, Variant::Colour, ctx)) return;
  BlendWithSource(source, drawing, p.colourIntensity);
  AdjustSaturation(drawing, 25, ctx);
  // AdjustSaturation receives the context; the stop flag is tested again so that a stop during it
  // skips the finishing.
  if (ctx.StopRequested) return;
  ApplyFinishing(drawing, finishing);
}

}  // namespace velloria
