// The edge-stroke pencils: Pencil sketch 2 (black and white, SobelSketch) and Pencil
// sketch 3 (colour, ColourSobelSketch), and the edge strokes they draw (EdgeStrokes),
// which the contour strokes of the stroke styles reuse.
//
// Both styles find edges with the Sobel operator on the luma grey of the source, draw a
// darkening stroke across every edge pixel along the edge, and hatch every other pixel
// with a short stroke whose darkness follows the grey level and whose direction is drawn
// from the program-wide random sequence (they do not seed it: the hatching differs from
// run to run). They apply the soften-edges and texture options themselves.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "styles/style_contract.h"

namespace velloria {

// Grey of a pixel in this family: (30 red + 59 green + 11 blue) div 100.
// Sobel values on that grey, 3 x 3 neighbourhood around (x, y) (1 <= x <= W - 2,
// 1 <= y <= H - 2): Gx = (TL + 2L + BL - TR - 2R - BR) div 4,
// Gy = (TL + 2T + TR - BL - 2B - BR) div 4.
struct Sobel {
  int32_t gx;
  int32_t gy;
};
Sobel SobelAt(const Bitmap& source, int x, int y);

// The luma grey of every source pixel, row after row, `width` bytes a row.
std::vector<uint8_t> GreyPlane(const Bitmap& source);

// The Sobel values at column x (1 <= x <= W - 2) of a grey plane, from the rows above,
// at and below the pixel.
inline Sobel SobelOfRows(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int x) {
  const int tl = up[x - 1], t = up[x], tr = up[x + 1];
  const int l = mid[x - 1], r = mid[x + 1];
  const int bl = down[x - 1], b = down[x], br = down[x + 1];
  return {(tl + 2 * l + bl - tr - 2 * r - br) / 4, (tl + 2 * t + tr - bl - 2 * b - br) / 4};
}

// A stroke of darkenings h(count) = start - count for count = 0 .. limit, ending at the
// first h < 1.
struct StrokeShape {
  int32_t limit;
  int32_t start;
};

// Edge strength A = (|Gx| + |Gy|) div 2.
inline int32_t EdgeStrength(Sobel g) {
  return ((g.gx < 0 ? -g.gx : g.gx) + (g.gy < 0 ? -g.gy : g.gy)) / 2;
}
// An edge pixel: A >= threshold and ||Gx| - |Gy|| >= 2.
bool IsEdgePixel(Sobel g, int32_t threshold);

// The stroke shapes of the variants, for edge strength a.
// SobelSketch: limit (A div 4) P3 div 50, h = A P3 div 100 - count - (150 - P2) div 4.
StrokeShape SobelStrokeShape(int32_t a, int32_t edgeIntensity, int32_t strokeLength);
// ColourSobelSketch: limit (A div 4) P3 div 50, h = (A div 2) P3 div 50 - count - (130 - P2) div 4.
StrokeShape ColourSobelStrokeShape(int32_t a, int32_t edgeIntensity, int32_t strokeLength);
// Contour strokes (threshold t, intensity i, length c): limit (A div 4) c div 50,
// h = (A div 2) c div 50 - count - (150 - i) div 4.
StrokeShape ContourStrokeShape(int32_t a, int32_t intensity, int32_t length);

// Darkens along the line through (x, y) at `angle`: for each count the two pixels
// (x -/+ Floor(count cos angle), y -/+ Floor(count sin angle)) lying in columns
// 0 .. W - 2 and rows 0 .. H - 2 have each colour channel lowered by h(count), not below 0.
// At count 0 both ends are (x, y) itself, and it is lowered once for each end (twice).
void DarkenStroke(Bitmap& output, int x, int y, double angle, StrokeShape shape);

// The edge stroke through (x, y): DarkenStroke along DirectionTable(Gx, Gy).
void EdgeStrokes(Bitmap& output, int x, int y, Sobel g, StrokeShape shape);

// The edge sketches' parameters in slot order (the black-and-white one leaves the last
// unused).
struct EdgeSketchSettings {
  int32_t edgeThreshold, edgeIntensity, strokeLength, darkenLighten, colourIntensity;
};

// Style 1, "Pencil sketch 2 (b&w)": drawing := edge strokes and hatching in grey on white
// (P1 edge threshold, P2 edge intensity, P3 stroke length, P4 darken/lighten), then the
// finishing options. Source and drawing must be different pictures.
void SobelSketch(const Bitmap& source, Bitmap& drawing, const StyleParams& p,
                 const SelfFinishing& finishing, RunContext& ctx);

// Style 2, "Pencil sketch 3 (color)": the same strokes with the colour variant (pixels
// already pure black are skipped), blended with the source colours by P5 between screen
// and multiply, saturation +25, then the finishing options.
void ColourSobelSketch(const Bitmap& source, Bitmap& drawing, const StyleParams& p,
                       const SelfFinishing& finishing, RunContext& ctx);

}  // namespace velloria
