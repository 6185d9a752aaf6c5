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

  struct Ink {
    int32_t dx, dy;       // position in M
    uint8_t keep;         // the transparency v
    bool painted;         // not on M's outermost row or column
  };
  const std::vector<Ink>& ink() const { return ink_; }

 private:
  void CollectInk();

  int size_ = 0;
  Bitmap picture_;
  Bitmap turned_;
  std::vector<Ink> ink_;
};

// One stamp of a mark with its centre at (x, y) of the drawing: the mark's top-left corner
// lies at (x - S div 2, y - S div 2).
class Stamp {
 public:
  Stamp(const Bitmap& source, Bitmap& drawing, const StampMark& mark, int x, int y);

  // The mean source colour (blue, green, red) over the ink pixels that land on pixels with
  // 0 < X < W - 1 and 0 < Y < H - 1 (sum div count); 0 when there are none.
  void ComputeMean();
  // Sum over the ink pixels inside the picture of |source - drawing| (three channels).
  int64_t CurrentError() const;
  // Sum over the ink pixels inside the picture of |source - patch|, where the patch is the
  // drawing with the mark painted in the mean colour on its inner pixels. Stops summing
  // once the sum reaches `limit` (it then returns at least `limit`).
  int64_t CandidateError(int64_t limit) const;
  // Draws the patch onto the drawing.
  void Apply();

 private:
  template <typename Visit>
  void ForInkInside(Visit&& visit) const;
  uint8_t Painted(const StampMark::Ink& ink, uint8_t old, int c) const {
    return static_cast<uint8_t>((ink.keep * old + mean_[c] * (255 - ink.keep)) / 256);
  }

  const Bitmap& source_;
  Bitmap& drawing_;
  const StampMark& mark_;
  int left_, top_;
  int mean_[3] = {0, 0, 0};
};

}  // namespace velloria
