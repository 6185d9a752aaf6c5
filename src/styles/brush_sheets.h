// Brush-sheet paintings: style 7 (DrawBrushPicturePainting, "Painting 4 (brushstrokes)") and style
// 30 (DrawBrushSheetPainting, "Painting 11"). Both build the picture from brush stamps that are
// kept only when they bring the canvas closer to the photograph.
//  - Painting 4 searches rotated rectangles on a reduced copy of the picture, paints each
//    winner at full size with a brush picture and records it (StrokeRecord), so that the
//    strokes can be exported as SVG polygons or replayed at a higher resolution.
//  - Painting 11 stamps 256-pixel tiles of four brush sheets, halving the stamp size level
//    by level.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/canvas.h"
#include "styles/style_contract.h"

namespace velloria {

// One painted stroke of Painting 4, at the working scale it was found at.
struct StrokeRecord {
  int32_t x = 0, y = 0;  // centre
  int32_t length = 0;    // extent along the stroke before rotation
  int32_t width = 0;
  double angle = 0;                                  // degrees
  int32_t colour = 0;                                // 0x00BBGGRR
  int32_t left = 0, right = 0, top = 0, bottom = 0;  // bounding box, both ends included
  int32_t scale = 1;                                 // scale factor of the working copy (1..7)
  int32_t brush = 0;                                 // brush index
};

// The bounding box of a stroke: columns left..right and rows top..bottom, both included.
struct StrokeBox {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The four corners of the rotated rectangle, each rounded (ties to even): with
// h = sqrt((length/2)^2 + (width/2)^2), g = atan(width/length), a = angle in radians,
//   (x - h cos(g+a), y - h sin(g+a)), (x + h cos(g-a), y - h sin(g-a)),
//   (x + h cos(g+a), y + h sin(g+a)), (x - h cos(g-a), y + h sin(g-a)).
std::array<PixelPoint, 4> StrokeCorners(double x, double y, double length, double width,
                                        double angle);

// Fills the rotated rectangle with pen and brush of `colour` (polygon fill and width-1
// outline) and returns its box: half-width = Round(width|sin a| + length|cos a|) >> 1,
// half-height = Round(width|cos a| + length|sin a|) >> 1, centred on (Round(x), Round(y)).
StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour);
// The same, touching only the pixels of columns 0 .. clipWidth - 1 and rows
// 0 .. clipHeight - 1 (within the bitmap): a stroke much larger than the part of the
// bitmap that is read costs what it covers of that part, not its whole outline and rows.
StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour, int clipWidth, int clipHeight);

// Paints one brush picture (32-bit, shape in alpha) as a stroke: resized (nearest pixel) to
// Floor(length) x Floor(width), alpha scaled by (255 - blending) div 255, turned by
// Floor(angle) degrees (RotateBitmapFast enlarging on a transparent ground when
// `parallelogramOk`, else RotateBitmap32), each channel v made (255 - v) * colour channel
// div 255, and laid onto `target` centred on (Floor(x), Floor(y)): for every stamp pixel of
// alpha A > 0 inside the target, channel = ((255 - A) * target + stamp * A) div 255.
// A stroke less than one pixel long or wide paints nothing.
void PaintBrushStroke(double x, double y, double length, double width, double angle, Bitmap& target,
                      ColourValue colour, const Bitmap& brush, int blending, bool parallelogramOk);

// The SVG polygon line of a stroke already multiplied to full scale (WriteStrokeSvg):
// <polygon points="x1,y1,x2,y2,x3,y3,x4,y4" style="fill:rgb(R,G,B)" fill-opacity="o" />
// with the corners of StrokeCorners and o = Round((255 - blending) / 255 * 100) / 100.
std::string StrokeSvgLine(const StrokeRecord& fullScale, int blending);

// A stroke multiplied by its scale: centre, length and width times `scale`.
StrokeRecord StrokeAtFullScale(const StrokeRecord& stroke);

// --- Painting 4 ------------------------------------------------------------------------

struct Painting4Setup {
  // The brush pictures the strokes are painted with: the four built-in pictures, or the
  // custom brushes; `customBrushes` makes the brush index Random(brushes.size()) instead
  // of Random(4).
  std::span<const Bitmap> brushes;
  bool customBrushes = false;
  ColourValue background = kWhite;  // the canvas colour of the parameters window
  bool startFromSource = true;      // StartFromSource; false: paint over `drawing`
  bool parallelogramOk = true;      // ParallelogramBlitOk
  // The full-resolution picture S is reduced from (the source, or the previewed region).
  const Bitmap* area = nullptr;
  // The current drawing, F's start when startFromSource is clear (drawn at (0, 0)).
  const Bitmap* drawing = nullptr;
  // The drawing pane, which a drawing run draws F into at its refreshes and at its end.
  Bitmap* pane = nullptr;
};

struct BrushPictureResult {
  Bitmap painting;                    // F, the full-size painting
  std::vector<StrokeRecord> strokes;  // every stroke painted, in order
};

// Iterations K = Floor(sqrt(d^2 W H / 275217) * 100 * (8 P3 + 1)) div 100 + 1.
int64_t Painting4Iterations(int width, int height, int d, int p3);

// DrawBrushPicturePainting: S and C are the picture and the canvas reduced by the factor d (same
// size); they are rescaled in place as the working scale goes down (only when d > 1).
// `preview`: the parameters window's preview (d = 7) or the retouch brush (d = 1). Seeds
// the generator with 1969. A stop request returns the strokes painted so far.
BrushPictureResult DrawBrushPicturePainting(Bitmap& S, Bitmap& C, const StyleParams& p, int d,
                                            bool preview, const Painting4Setup& setup,
                                            RunContext& ctx);

// --- Painting 11 -----------------------------------------------------------------------

// The brush sheets (32-bit, premultiplied alpha, 256 x 256 tiles, 8 per row).
struct BrushSheetSet {
  const Bitmap* defaultBrushes = nullptr;     // Default_Brushes, Random(41)
  const Bitmap* crosshatchBrushes = nullptr;  // Crosshatch_brushes, Random(30)
  const Bitmap* pastelBrushes = nullptr;      // Pastel_Brushes, Random(14)
  const Bitmap* customSheet = nullptr;        // used while customLoaded is set
  bool customLoaded = false;
  int32_t customCount = 0;  // Random(customCount + 1)
};

struct BrushSheetSetup {
  BrushSheetSet sheets;
  ColourValue background = kWhite;
  bool startFromSource = true;
  // The parameters window's "Don't erase background" box: the first two levels then use
  // the level size instead of the largest stamp.
  bool keepBackgroundTicked = false;
  bool parallelogramOk = true;
  // The generator's seed: the millisecond part of the current time, so runs differ.
  uint32_t seed = 0;
  // The soften and texture options, applied to the contour layer as it is made.
  SelfFinishing contourOptions;
};

// Each channel multiplied by its alpha: c * a div 255 (the sheets' premultiplied form).
void PremultiplyAlpha(Bitmap& picture);

// DrawBrushSheetPainting: C (same size as S) is painted in place; a preview (ctx.isPreview())
// or a run from the source starts from the background colour. Returns early, with what it
// has painted, on a stop request.
void DrawBrushSheetPainting(const Bitmap& S, Bitmap& C, const StyleParams& p,
                            const BrushSheetSetup& setup, RunContext& ctx);

// The stamp side of a level before clipping to the picture (step 3.1); `v` is halved in
// place at the multiples of 100 below 999.
int Painting11StampSize(int level, double& v, int minSize, int maxSize, bool keepBackgroundTicked);

// Premultiplied per-pixel alpha: channel = stamp + target * (255 - A) div 255 for every
// stamp pixel inside the target, stamp top-left at (x, y).
void DrawPremultiplied(Bitmap& target, int x, int y, const Bitmap& stamp);

}  // namespace velloria
