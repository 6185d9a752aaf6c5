/*
 * Computes the retouch brush's shapes and mask. A radial 200-pixel profile is stretched into each
 * stroke's stamp. BrushStroke stamps it at pointer positions, tinting the drawing and lowering one
 * mask cell per drawing pixel. PaintedRegion bounds the lowered cells, and BlendThroughMask mixes
 * a computed picture back into the drawing, using those cells as weights. The other helpers derive
 * the slider, wheel, cursor and edge-scroll numbers the window needs.
 */
#include "engine/brush_mask.h"

#include <algorithm>
#include <cmath>

#include "imaging/resample.h"

namespace velloria {

int BrushProfileLevel(double distance) {
  if (distance <= kBrushCoreRadius) return 0;
  if (distance >= kBrushEdgeRadius) return 255;
  // Linear between the two radii, truncated: distance 69 gives (69 - 38) * 255 / 62 = 127.5, hence
  // 127.
  return static_cast<int>((distance - kBrushCoreRadius) * 255 /
                          (kBrushEdgeRadius - kBrushCoreRadius));
}

Bitmap BrushProfile() {
  Bitmap profile(kBrushProfileSide, kBrushProfileSide);
  const double centre = kBrushProfileSide / 2.0;
  for (int y = 0; y < kBrushProfileSide; ++y) {
    uint8_t* row = profile.row(y);
    for (int x = 0; x < kBrushProfileSide; ++x) {
      // Distances are measured from pixel centres, so the corner pixel (0, 0) lies about 140.7
      // from the centre 100 and gets 255.
      const double level = BrushProfileLevel(std::hypot(x + 0.5 - centre, y + 0.5 - centre));
      // The same level goes into all three channels, giving grey.
      std::fill_n(row + 3 * x, 3, static_cast<uint8_t>(level));
    }
  }
  return profile;
}

int BrushStampSide(int size, bool doubled) {
  // Odd sizes round up: 99 gives 100, or 200 doubled.
  const int side = size + size % 2;
  return doubled ? 2 * side : side;
}

Bitmap MakeBrushStamp(int side) {
  Bitmap stamp(side, side);
  BilinearStretch(BrushProfile(), stamp);
  return stamp;
}

// Each product is divided on its own, so t = 50 with p = 255 gives 127 + 127 = 254; below full
// strength even the stamp's outermost level lowers a cell below kUntouched. With p = 0 the level
// is 0 at t = 100 and 127 at t = 50.
int MaskLevel(int p, int strength) { return strength * p / 100 + (100 - strength) * 255 / 100; }

Bitmap BrushPreviewPicture(int size, int strength) {
  Bitmap profile = BrushProfile();
  Bitmap picture(size, size);
  BilinearResample(profile, picture);
  for (int y = 0; y < size; ++y) {
    uint8_t* row = picture.row(y);
    // The loop treats each row as 3 * size bytes, i.e. three channels per pixel, and applies the
    // strength to each channel.
    for (int x = 0; x < 3 * size; ++x) row[x] = static_cast<uint8_t>(MaskLevel(row[x], strength));
  }
  return picture;
}

int WheelBrushSize(int size, bool awayFromUser) {
  // Shrinking stops at the minimum: 12 gives 7, but 7 (below 10) gives 5.
  if (awayFromUser) return size >= 2 * kBrushWheelStep ? size - kBrushWheelStep : kBrushSizeMin;
  return std::min(size + kBrushWheelStep, kBrushSizeMax);
}

int BrushCursorSide(int zoom, int size, bool doubled) {
  // Zoom 100 with size 99 gives 9900 / 120 = 82, hence 83; size 10 gives 8, raised to 16, hence
  // 17.
  const int a = std::max(zoom * size / 120, 16);
  const int side = std::min(a, 250) + 1;
  return doubled ? 2 * side : side;
}

EdgeScroll ScrollAtEdges(int px, int py, int paneWidth, int paneHeight, int left, int top) {
  constexpr int kBand = 50;
  EdgeScroll scroll{left, top, false};
  // The control scrolls towards its top or left only while it is scrolled (top or left below 0).
  // The step grows as the pointer nears the edge: py = 20 gives (50 - 20) / 3 + 1 = 11.
  if (py < kBand && top < 0) {
    scroll.top += (kBand - py) / 3 + 1;
    scroll.moved = true;
  }
  if (px < kBand && left < 0) {
    scroll.left += (kBand - px) / 3 + 1;
    scroll.moved = true;
  }
  // The bottom and right sides have no such bound; a pointer 20 pixels from the bottom gives
  // abs((20 - 50) / 3) + 1 = 11 subtracted from top.
  if (py > paneHeight - kBand) {
    scroll.top -= std::abs((paneHeight - py - kBand) / 3) + 1;
    scroll.moved = true;
  }
  if (px > paneWidth - kBand) {
    scroll.left -= std::abs((paneWidth - px - kBand) / 3) + 1;
    scroll.moved = true;
  }
  return scroll;
}

BrushStroke::BrushStroke(int width, int height, int side, int strength)
    : width_(width),
      height_(height),
      strength_(strength),
      stamp_(MakeBrushStamp(side)),
      mask_(static_cast<size_t>(width) * height, kUntouched) {}

void BrushStroke::Dab(Bitmap& drawing, int x, int y) { Stamp(&drawing, x, y); }

void BrushStroke::MarkMask(int x, int y) { Stamp(nullptr, x, y); }

void BrushStroke::Stamp(Bitmap* drawing, int x, int y) {
  const int s = side();
  // The stamp's top-left corner lies half a side before the centre; parts outside width_ x height_
  // are skipped row by row and column by column.
  const int x0 = x - s / 2, y0 = y - s / 2;
  for (int j = 0; j < s; ++j) {
    const int dy = y0 + j;
    if (dy < 0 || dy >= height_) continue;
    const uint8_t* stampRow = stamp_.row(j);
    for (int i = 0; i < s; ++i) {
      const int dx = x0 + i;
      if (dx < 0 || dx >= width_) continue;
      const uint8_t* level = stampRow + 3 * i;  // blue, green, red
      // The drawing's own size is checked as well, since it can differ from the mask's. Only stamp
      // levels below 250 are tinted, so the faint rim changes the mask but not the colours.
      if (drawing != nullptr && dx < drawing->width() && dy < drawing->height() && level[2] < 250) {
        uint8_t* pixel = drawing->pixel(dx, dy);
        // At level 0 red and blue rise to at least 150 and green drops to 0, which gives the
        // magenta mark.
        pixel[2] = static_cast<uint8_t>(std::max<int>(pixel[2], 150 - level[2]));
        pixel[1] = static_cast<uint8_t>(std::min<int>(pixel[1], 3 * level[1]));
        pixel[0] = static_cast<uint8_t>(std::max<int>(pixel[0], 150 - level[0]));
      }
      uint8_t& cell = mask_[static_cast<size_t>(dy) * width_ + dx];
      // Taking the minimum keeps the strongest touch where dabs overlap; a later, weaker dab never
      // raises a cell.
      cell = static_cast<uint8_t>(std::min<int>(cell, MaskLevel(level[2], strength_)));
    }
  }
}

std::optional<BrushRect> BrushStroke::PaintedRegion() const {
  // The bounds start inverted, so a bottom still below 0 after the scan means no cell was painted.
  int top = height_, bottom = -1, left = width_, right = -1;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = mask_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) {
      if (row[x] == kUntouched) continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  if (bottom < 0) return std::nullopt;
  // Margins are clamped to the mask, so the rectangle never leaves the drawing area.
  return BrushRect{std::max(left - kRegionMargin, 0), std::max(top - kRegionMargin, 0),
                   std::min(right + kRegionMargin, width_),
                   std::min(bottom + kRegionMargin, height_)};
}

void BlendThroughMask(Bitmap& drawing, const Bitmap& painted, const BrushRect& region,
                      const BrushStroke& stroke) {
  for (int j = 0; j < region.height(); ++j) {
    const int y = region.top + j;
    if (y < 0 || y >= drawing.height() || y >= stroke.height()) continue;
    for (int i = 0; i < region.width(); ++i) {
      const int x = region.left + i;
      if (x < 0 || x >= drawing.width() || x >= stroke.width()) continue;
      // m = 0 takes the painted pixel fully and m = 255 keeps the drawing. For m = 128 with
      // painted 200 and drawing 100 the result is (200 * 127 + 100 * 128) / 255 = 149.
      const int m = stroke.cell(x, y);
      uint8_t* out = drawing.pixel(x, y);
      // `painted` is indexed relative to the region, so it must be at least region-sized;
      // ApplyBrushStroke rejects a painted picture whose size differs from the region's source.
      const uint8_t* in = painted.pixel(i, j);
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>((in[c] * (255 - m) + out[c] * m) / 255);
    }
  }
}

}  // namespace velloria
