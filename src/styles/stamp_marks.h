// The brush mark of the stamping painters (styles 15 and 16) and the test of one stamp.
// A mark M is an S x S 24-bit picture; its "ink" pixels are those whose red value v is
// below 250, and v is the pixel's transparency: a stamped pixel becomes
// (v*old + mean*(255 - v)) div 256 per channel.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

struct RgbTriple {
  int red, green, blue;
  bool operator==(const RgbTriple&) const = default;
};

class StampMark {
 public:
  int size() const { return size_; }
  const Bitmap& picture() const { return picture_; }

  // M := `picture` stretched to S x S by the nearest-pixel platform stretch.
  void StretchFrom(const Bitmap& picture, int size);
  // M := `picture` stretched bilinearly to S x S, turned by `angle` degrees (RotateBitmap24,
  // white corners), and M's rectangle (0, 0, S - 1, S - 1) filled from the centre S x S
  // block of the turned picture by the platform stretch (so the last row and column keep
  // the unturned mark). Returns false when the turn was stopped or ran out of memory.
  bool TurnFrom(const Bitmap& picture, int size, int angle, RunContext& ctx);

  // Number of ink pixels.
  int64_t inkCount() const { return inkCount_; }

  // Row v of the mark in the byte layout of a 24-bit row (three bytes a column):
  struct Row {
    int begin = 0, end = 0;              // columns holding the row's ink: begin .. end - 1
    const uint8_t* keep = nullptr;       // the transparency v of each column, thrice
    const uint8_t* ink = nullptr;        // 0xFF on the three bytes of an ink pixel
    const uint8_t* paint = nullptr;      // 0xFF on the three bytes of an ink pixel not on the
                                         // outermost row or column (the pixels stamped)
    const uint8_t* channel[3] = {};      // 0xFF on byte c (blue 0, green 1, red 2) of an ink pixel
    const int32_t* inkBefore = nullptr;  // ink pixels in columns 0 .. u - 1, u = 0 .. S
  };
  Row row(int v) const {
    const size_t base = RowPitch() * v;
    Row r;
    r.begin = begin_[v];
    r.end = end_[v];
    r.keep = keep_.data() + base;
    r.ink = ink_.data() + base;
    r.paint = paint_.data() + base;
    for (int c = 0; c < 3; ++c) r.channel[c] = channel_[c].data() + base;
    r.inkBefore = inkBefore_.data() + static_cast<size_t>(v) * (size_ + 1);
    return r;
  }

 private:
  void CollectInk();
  // Bytes of a mark row in the arrays: three a column and 16 of padding.
  size_t RowPitch() const { return static_cast<size_t>(size_) * 3 + 16; }

  int size_ = 0;
  Bitmap picture_;
  Bitmap turned_;
  int64_t inkCount_ = 0;
  // S rows of RowPitch() bytes each; span and prefix counts per row.
  std::vector<uint8_t> keep_, ink_, paint_, channel_[3];
  std::vector<int32_t> begin_, end_, inkBefore_;
};

// One stamp of a mark with its centre at (x, y) of the drawing: the mark's top-left corner
// lies at (x - S div 2, y - S div 2).
class Stamp {
 public:
  Stamp(const Bitmap& source, Bitmap& drawing, const StampMark& mark, int x, int y);

  // Measures the stamp on the drawing as it is:
  // - the mean source colour (per channel, sum div count) over the ink pixels that land on
  //   pixels with 0 < X < W - 1 and 0 < Y < H - 1; 0 when there are none;
  // - the current error: the sum over the ink pixels inside the picture of
  //   |source - drawing| over the three channels.
  void Measure();
  int64_t CurrentError() const { return currentError_; }
  // Red, green and blue of the mean.
  RgbTriple Mean() const { return {mean_[2], mean_[1], mean_[0]}; }
  // Sum over the ink pixels inside the picture of |source - patch|, where the patch is the
  // drawing with the mark painted in the mean colour on its inner pixels. Stops summing
  // once the sum reaches `limit` (it then returns at least `limit`).
  int64_t CandidateError(int64_t limit) const;
  // Draws the patch onto the drawing.
  void Apply();

 private:
  // Each mark row that meets the picture, with its ink columns clipped to the picture:
  // visit(row, v, first column, end column) in mark columns.
  template <typename Visit>
  void ForRowsInside(Visit&& visit) const;
  // The bytes to process from column `begin` of mark row `row` on picture row y: the
  // 3 (end - begin) bytes of the columns, or that rounded up to whole 16-byte vectors
  // where that is safe.
  int Length(const StampMark::Row& row, int y, int begin, int end) const;

  const Bitmap& source_;
  Bitmap& drawing_;
  const StampMark& mark_;
  int left_, top_;
  int mean_[3] = {0, 0, 0};  // blue, green, red
  int64_t currentError_ = 0;
  // mean_[b mod 3] for the bytes b of a mark row, and a little more for whole vectors.
  std::vector<uint8_t> meanPattern_;
};

}  // namespace velloria
