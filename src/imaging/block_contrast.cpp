// BlockContrast: contrast in 10x10 tiles around a pivot that follows the tile means.
//
// Each tile gets AdjustContrast(pivot, strength div 2). That is a point operation, one
// level map per pivot, so the map of every pivot met is taken once from AdjustContrast
// itself (run on a picture holding each level once) and the tiles are mapped in place.

#include <array>
#include <vector>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

constexpr int kTile = 10;
constexpr int kStartPivot = 127;
constexpr int kProgressStrength = 20;  // only this strength reports progress
constexpr int kPhases = 2;
// Tile rows each thread takes between two stop checks when tile rows run side by side.
constexpr int kTileRowsPerThread = 8;

using LevelMap = std::array<uint8_t, 256>;

// The level maps of AdjustContrast(pivot, percent) for every pivot, taken from
// AdjustContrast itself. The pivot moves halfway toward tile means (0..255) from 127, so
// it stays within 0..255. Made whole before the tiles are mapped, so that tile rows on
// several threads only read them.
class ContrastMaps {
 public:
  explicit ContrastMaps(int percent) : maps_(256) {
    for (int pivot = 0; pivot < 256; ++pivot) {
      Bitmap levels(256, 1);
      for (int v = 0; v < 256; ++v) levels.setColour(v, 0, RgbColour(v, v, v));
      AdjustContrast(levels, pivot, percent);
      for (int v = 0; v < 256; ++v) maps_[pivot][v] = levels.pixel(v, 0)[0];
    }
  }

  const LevelMap& forPivot(int pivot) const { return maps_[pivot]; }

 private:
  std::vector<LevelMap> maps_;  // by pivot
};

// One pass over the whole tiles whose corners lie at (10j + offset, 10i + offset). Between
// tile rows, while the parameters window is hidden: progress (strength 20 only), the
// message loop and the stop test; with stopAfterTile the stop request is also tested
// after every tile. Returns false when a stop request ended the pass.
bool ContrastPass(Bitmap& bitmap, int offset, int strength, int phase, bool stopAfterTile,
                  const ContrastMaps& maps, RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  if (width - offset < kTile || height - offset < kTile) return true;  // no whole tile
  const int lastRow = (height - kTile - offset) / kTile;
  const int lastColumn = (width - kTile - offset) / kTile;
  constexpr int kTileBytes = 3 * kTile;

  // Each tile row changes only its own pixel rows, so tile rows can run side by side;
  // a stop within a step is honoured after the tile only while one thread runs them.
  const bool oneBand = RowBandCount(lastRow + 1) <= 1;
  bool stoppedInTile = false;
  auto tileRows = [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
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
        if (oneBand && stopAfterTile && ctx.StopRequested) {
          stoppedInTile = true;
          return;
        }
      }
    }
  };
  // Reports, serves and stops after the tile row before the step.
  auto betweenTileRows = [&](int i0, int) {
    if (stoppedInTile) return false;
    if (i0 == 0 || ctx.isPreview()) return true;
    if (strength == kProgressStrength) ctx.Progress(i0 - 1, lastRow, phase, kPhases);
    ctx.pump();
    return !ctx.StopRequested;
  };
  if (!ParallelSteps(lastRow + 1, kTileRowsPerThread, tileRows, betweenTileRows)) return false;
  if (stoppedInTile) return false;
  if (!ctx.isPreview()) {
    if (strength == kProgressStrength) ctx.Progress(lastRow, lastRow, phase, kPhases);
    ctx.pump();
    if (ctx.StopRequested) return false;
  }
  return true;
}

}  // namespace

void BlockContrast(Bitmap& bitmap, int strength, RunContext& ctx) {
  if (bitmap.format() != PixelFormat::Bgr24) return;
  const ContrastMaps maps(strength / 2);
  if (!ContrastPass(bitmap, 0, strength, 1, false, maps, ctx)) return;
  ContrastPass(bitmap, kTile / 2, strength, 2, true, maps, ctx);
}

}  // namespace velloria
