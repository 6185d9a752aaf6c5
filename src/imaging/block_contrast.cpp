// BlockContrast: contrast in 10x10 tiles around a pivot that follows the tile means.

#include <cstring>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

constexpr int kTile = 10;
constexpr int kScratchSize = 11;  // the scratch tile; only its top-left 10x10 pixels are used
constexpr int kStartPivot = 127;
constexpr int kProgressStrength = 20;  // only this strength reports progress
constexpr int kPhases = 2;

// One pass over the whole tiles whose corners lie at (10j + offset, 10i + offset). Between
// tile rows, while the parameters window is hidden: progress (strength 20 only), the
// message loop and the stop test; with stopAfterTile the stop request is also tested
// after every tile. Returns false when a stop request ended the pass.
bool ContrastPass(Bitmap& bitmap, int offset, int strength, int phase, bool stopAfterTile,
                  RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  if (width - offset < kTile || height - offset < kTile) return true;  // no whole tile
  const int lastRow = (height - kTile - offset) / kTile;
  const int lastColumn = (width - kTile - offset) / kTile;
  constexpr int kTileBytes = 3 * kTile;
  Bitmap scratch(kScratchSize, kScratchSize);

  for (int i = 0; i <= lastRow; ++i) {
    int pivot = kStartPivot;
    const int top = kTile * i + offset;
    for (int j = 0; j <= lastColumn; ++j) {
      const int left = 3 * (kTile * j + offset);
      int sum = 0;
      for (int r = 0; r < kTile; ++r) {
        const uint8_t* p = bitmap.row(top + r) + left;
        for (int b = 0; b < kTileBytes; ++b) sum += p[b];
        std::memcpy(scratch.row(r), p, kTileBytes);
      }
      const int mean = sum / (3 * kTile * kTile);
      pivot = pivot + (mean - pivot) / 2;
      AdjustContrast(scratch, pivot, strength / 2);
      for (int r = 0; r < kTile; ++r)
        std::memcpy(bitmap.row(top + r) + left, scratch.row(r), kTileBytes);
      if (stopAfterTile && ctx.StopRequested) return false;
    }
    if (ctx.ParametersHidden()) {
      if (strength == kProgressStrength) ctx.Progress(i, lastRow, phase, kPhases);
      ctx.pump();
      if (ctx.StopRequested) return false;
    }
  }
  return true;
}

}  // namespace

void BlockContrast(Bitmap& bitmap, int strength, RunContext& ctx) {
  if (bitmap.format() != PixelFormat::Bgr24) return;
  if (!ContrastPass(bitmap, 0, strength, 1, false, ctx)) return;
  ContrastPass(bitmap, kTile / 2, strength, 2, true, ctx);
}

}  // namespace velloria
