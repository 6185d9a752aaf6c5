// Canvas: pen and brush drawing on a Bitmap (pixels, lines, rectangles, ellipses,
// polygons, flood fill) and rectangle copies with stretching, opacity and alpha.
//
// Coordinates are pixel indices: pixel (x, y) is column x of row y, row 0 at the top.
// Every operation clips to the bitmap; any int coordinates (huge, negative, reversed)
// are accepted and never touch memory outside the picture.
//
// Colours are ColourValues (red + 256*green + 65536*blue). On a 32-bit bitmap every
// pixel the pen or brush touches gets alpha 255; the copy operations say what they do
// with alpha.
//
// ---------------------------------------------------------------------------------
// Exact pixel rules (styles rely on them)
// ---------------------------------------------------------------------------------
// Width-1 lines (solid or dotted pen). A segment from (x0, y0) to (x1, y1) lights one
// pixel per step along its major axis (x when |dx| > |dy|, else y; 45-degree lines step
// along x), starting at (x0, y0) and stopping BEFORE (x1, y1): it lights max(|dx|, |dy|)
// pixels and nothing when the two points are equal. At step t the minor coordinate is
//   y = y0 + RoundHalfDown(t * dy / |dx|)      (x-major)
//   x = x0 + RoundHalfDown(t * dx / |dy|)      (y-major)
// where RoundHalfDown takes the nearest integer and, when the exact value lies half-way
// between two pixels, the SMALLER one (the upper pixel of an x-major line, the left pixel
// of a y-major line), whatever the direction of drawing. This is the diamond rule of
// cosmetic lines: the pixel whose centre is nearest to the ideal line in each column
// (row), first pixel included, last excluded, ties to the top / to the left. So
// (0,0)->(4,1) lights (0,0) (1,0) (2,0) (3,1) and (4,1)->(0,0) lights (4,1) (3,1) (2,0)
// (1,0). Consecutive lineTo calls join without a gap and without lighting the joint twice.
//
// Dotted pen (PenStyle::Dot, width 1): the pixels of the walk are numbered from 0 and
// pixel k is lit when (k mod 6) < 3: three pixels on, three off. The count continues
// across consecutive lineTo calls (moveTo restarts it at 0) and around the outline of a
// polyline, polygon or rectangle (each starting at 0). A dotted pen wider than 1 draws
// solid. Ellipse outlines are always drawn solid.
//
// Wider pens (width w >= 2) on lines, polylines and polygon outlines: a round pen. The
// segment's points are pixel centres; the pen covers every pixel whose centre lies within
// w/2 (distance <= w/2) of the segment, so both ends get round caps and joints get round
// joins (there is no end-point exclusion). For an even w the pen's centre line runs half
// a pixel left of and above the given points, so a horizontal width-2 line at y = 5 covers
// rows 4 and 5 and a width-3 line rows 4, 5 and 6. Points beyond +-2^26 are first clipped
// (in floating point) to the picture grown by the pen width.
//
// Rectangle(x1, y1, x2, y2): the box covers columns x1 .. x2-1 and rows y1 .. y2-1 (the
// corners are put in order first; an empty box draws nothing). A pen of width w draws the
// outermost w rows and columns of the box (inside the box); the brush fills the rest. With
// a clear pen the brush fills the whole box; with a clear brush the inside is untouched.
//
// Ellipse(x1, y1, x2, y2): with the corners in order, A = x2 - x1, B = y2 - y1 (nothing is
// drawn when either is 0), pixel (i, j) belongs to the ellipse region R when its centre
// lies in the ellipse inscribed in the box [x1, x2] x [y1, y2]:
//   (2i + 1 - x1 - x2)^2 * B^2 + (2j + 1 - y1 - y2)^2 * A^2 <= A^2 * B^2    (exact integers)
// A 2r x 2r box gives a disc of diameter 2r; 1x1 and 2x2 boxes give 1 and 4 pixels; a 5x5
// box gives the 5x5 square less its four corners. The width-1 outline is the set of
// pixels of R that have at least one of their four neighbours (left, right, up, down)
// outside R: a thin 8-connected ring. A pen of width w >= 2 also draws every pixel of R
// outside the region of the box inset by w on each side (x1 + w, y1 + w, x2 - w, y2 - w),
// so the ring is w pixels thick across the axes and nested ellipses a pixel apart leave
// no gaps. The brush fills R less the outline (all of R with a clear pen).
//
// Polygon(points): the points are joined in order and the last back to the first. The
// fill (brush) uses the alternate (even-odd) rule on pixel centres at integer points, with
// the top-left rule on the edges: pixel (i, j) is filled when the horizontal line y = j
// crosses an odd number of edges to the left of or exactly at x = i, counting an edge for
// rows y_top <= j < y_bottom (horizontal edges never count). Left and top edges are
// inside, right and bottom edges outside, so polygons sharing an edge never overlap and a
// polygon with vertices on the corners of a box fills exactly that box as Rectangle would.
// The pen then draws the closed outline with the line rules above (width 1: every vertex
// lit once, so the triangle (0,0) (4,0) (0,4) with a pen covers exactly i + j <= 4).
// Polyline(points) draws the open path with the pen; its last point is not drawn.
//
// FloodFill(x, y, colour): surface mode. When pixel (x, y) has exactly `colour` (its
// red, green and blue bytes), every pixel 4-connected to it (left, right, up, down
// neighbours) through pixels of exactly that colour takes the brush colour. Diagonal
// neighbours do not connect. Nothing happens with a clear brush or when the brush colour
// equals `colour`. Iterative (span filling with an explicit stack).
//
// CopyRect(dest, source, sourceRect): nearest-pixel stretch. With Dw = dest width,
// Sw = source rect width (and likewise heights), destination pixel (X, Y) takes source
// pixel (sx, sy) = (sl + (X - dl) * Sw div Dw, st + (Y - dt) * Sh div Dh) (integer
// division, offsets counted from the left/top edges dl, dt, sl, st). So a 2x stretch
// repeats each pixel twice and a 0.5x one takes the even pixels. Right and bottom edges
// are excluded on both rectangles; rectangles of zero or negative width or height copy
// nothing (no mirroring). Destination pixels whose source pixel lies outside the source
// bitmap keep their value. A 32-bit source copied onto a 32-bit bitmap carries its alpha;
// otherwise a 32-bit destination gets alpha 255.
// Draw(x, y, bitmap) is CopyRect of the whole bitmap at (x, y) without stretch;
// StretchDraw(dest, bitmap) is CopyRect of the whole bitmap into dest.
//
// DrawBlended(x, y, bitmap, opacity 0..255): each channel becomes
//   (opacity * source + (255 - opacity) * dest) div 255         (truncated)
// so 0 leaves the destination and 255 copies the source; the source's alpha is ignored.
//
// DrawWithAlpha(x, y, bitmap, opacity = 255): per-pixel alpha of a 32-bit source (a
// 24-bit source counts as alpha 255), scaled by the opacity: a = alpha * opacity div 255.
// Onto a 24-bit bitmap (or an opaque 32-bit pixel) each channel becomes
//   (a * source + (255 - a) * dest) div 255                     (truncated)
// Onto a 32-bit pixel of alpha d the source is laid over it (straight, not
// premultiplied colours): with ws = 255 * a and wd = d * (255 - a),
//   alpha  := (ws + wd) div 255,   channel := (ws * source + wd * dest) div (ws + wd)
// (both truncated; a pixel with ws + wd = 0 stays as it is). On a transparent pixel this
// copies the source pixel with alpha a; on an opaque one it is the 24-bit formula.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/bitmap.h"
#include "imaging/colour.h"

namespace velloria {

// What pixel() returns outside the bitmap (not a colour value: those are below 2^24).
constexpr ColourValue kNoColour = 0xFFFFFFFFu;

enum class PenStyle : uint8_t { Solid, Dot, Clear };
enum class BrushStyle : uint8_t { Solid, Clear };

struct Pen {
  ColourValue colour = kBlack;
  int width = 1;  // 0 or less draws as 1; at most kMaxPenWidth
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  ColourValue colour = kWhite;
  BrushStyle style = BrushStyle::Solid;
};

// The widest pen drawn; wider widths are narrowed to it.
constexpr int kMaxPenWidth = 65535;

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// A rectangle of pixels: columns left .. right-1, rows top .. bottom-1.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class Canvas {
 public:
  // The canvas draws on `bitmap`, which must outlive it. It reads the bitmap's size at
  // every call, so the bitmap may be resized or refilled between calls.
  explicit Canvas(Bitmap& bitmap) : bitmap_(&bitmap) {}

  // Set freely between calls; a new canvas has a black solid width-1 pen and a white
  // solid brush.
  Pen pen;
  Brush brush;

  Bitmap& bitmap() { return *bitmap_; }

  // Pixel access in colour-value form; reads outside give kNoColour, writes outside are
  // ignored.
  ColourValue pixel(int x, int y) const;
  void setPixel(int x, int y, ColourValue colour);

  // Lines with the pen from the current position (see the rules above). lineTo moves the
  // current position to its end point; moveTo also restarts the dotted pattern.
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  PixelPoint penPosition() const { return position_; }

  void polyline(std::span<const PixelPoint> points);
  void polygon(std::span<const PixelPoint> points);

  void rectangle(int x1, int y1, int x2, int y2);
  void rectangle(const PixelRect& r) { rectangle(r.left, r.top, r.right, r.bottom); }
  // The box of `r` filled with the brush only (nothing with a clear brush).
  void fillRect(const PixelRect& r);
  // A one-pixel border along the inside of the box of `r` in the brush colour.
  void frameRect(const PixelRect& r);

  void ellipse(int x1, int y1, int x2, int y2);
  void ellipse(const PixelRect& r) { ellipse(r.left, r.top, r.right, r.bottom); }

  // Surface flood fill with the brush (see above).
  void floodFill(int x, int y, ColourValue surface);

  void copyRect(const PixelRect& dest, const Bitmap& source, const PixelRect& sourceRect);
  void draw(int x, int y, const Bitmap& source);
  void stretchDraw(const PixelRect& dest, const Bitmap& source);
  void drawBlended(int x, int y, const Bitmap& source, int opacity);
  void drawWithAlpha(int x, int y, const Bitmap& source, int opacity = 255);

 private:
  // One pen segment from a to b; `dotPhase` counts the dotted pattern along a path.
  void strokeSegment(PixelPoint a, PixelPoint b, int& dotPhase);
  // The pen's outline of a closed or open path.
  void strokePath(std::span<const PixelPoint> points, bool closed);

  Bitmap* bitmap_;
  PixelPoint position_;
  int dotPhase_ = 0;
};

}  // namespace velloria
