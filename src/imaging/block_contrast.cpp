// BlockContrast: contrast in 10x10 tiles around a pivot that follows the tile means.
//
// Each tile gets AdjustContrast(pivot, strength div 2). That is a point operation, one
// level map per pivot, so the map of every pivot met is taken once from AdjustContrast
// itself (run on a picture holding each level once) and the tiles are mapped in place.

#include <array>
#include <bitset>
#include <vector>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

constexpr int kTile = 10;
constexpr int kStartPivot = 127;
constexpr int kProgressStrength = 20;  // only this strength reports progress
constexpr int kPhases = 2;

using LevelMap = std::array<uint8_t, 256>;

// The level maps of AdjustContrast(pivot, percent), made when a pivot is first met. The
// pivot moves halfway toward tile means (0..255) from 127, so it stays within 0..255.
class ContrastMaps {
 public:
  explicit ContrastMaps(int percent) : percent_(percent), maps_(256) {}

  const LevelMap& forPivot(int pivot) {
    if (!made_[pivot]) {
      Bitmap levels(256, 1);
      for (int v = 0; v < 256; ++v) levels.setColour(v, 0, RgbColour(v, v, v));
      AdjustContrast(levels, pivot, percent_);
      for (int v = 0; v < 256; ++v) maps_[pivot][v] = levels.pixel(v, 0)[0];
      made_[pivot] = true;
    }
    return maps_[pivot];
  }

 private:
  int percent_;
  std::vector<LevelMap> maps_;  // by pivot
  std::bitset<256> made_;
};

// One pass over the whole tiles whose corners lie at (10j + offset, 10i + offset). Between
// tile rows, while the parameters window is hidden: progress (strength 20 only), the
// message loop and the stop test; with stopAfterTile the stop request is also tested
// after every tile. Returns false when a stop request ended the pass.
bool ContrastPass(Bitmap& bitmap, int offset, int strength, int phase, bool stopAfterTile,
                  ContrastMaps& maps, RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  if (width - offset < kTile || height - offset < kTile) return true;  // no whole tile
  const int lastRow = (height - kTile - offset) / kTile;
  const int lastColumn = (width - kTile - offset) / kTile;
  constexpr int kTileBytes = 3 * kTile;

  for (int i = 0; i <= lastRow; ++i) {
    int pivot = kStartPivot;
    const int top = kTile * i + offset;
    for (int j = 0; j <= lastColumn; ++j) {
      const int left = 3 * (kTile * j + offset);
      int sum = 0;
      for (int r = 0; r < kTile; ++r) {
        const uint8_t* p = bitmap.row(top + r) + left;
        for (int b = 0; b < kTileBytes; ++b) sum += p[b];
      }
      const int mean = sum / (3 * kTile * kTile);
      pivot = pivot + (mean - pivot) / 2;
      const LevelMap& map = maps.forPivot(pivot);
      for (int r = 0; r < kTile; ++r) {
        uint8_t* p = bitmap.row(top + r) + left;
        for (int b = 0; b < kTileBytes; ++b) p[b] = map[p[b]];
      }
      if (stopAfterTile && ctx.StopRequested) return false;
    }
    if (!ctx.isPreview()) {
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
  ContrastMaps maps(strength / 2);
  if (!ContrastPass(bitmap, 0, strength, 1, false, maps, ctx)) return;
  ContrastPass(bitmap, kTile / 2, strength, 2, true, maps, ctx);
}

}  // namespace velloria
