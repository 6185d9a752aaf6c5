// Style 17, the cartoon: regions of one colour, posterised and merged in small blocks,
// outlined from the blurred source.
#include "styles/cartoon.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/region_pass.h"
#include "styles/strokes.h"

namespace velloria {
namespace {

constexpr int kMergePasses = 36;
// Outline columns between two refreshes of the drawing pane.
constexpr int kOutlineRefreshColumns = 25;

// Every channel v becomes min(12 * (v div 11), 255): values from 242 up become 255.
void Posterise(Bitmap& output) {
  uint8_t table[256];
  for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(std::min(12 * (v / 11), 255));
  for (int y = 0; y < output.height(); ++y) {
    uint8_t* o = output.row(y);
    for (int i = 0; i < output.width() * 3; ++i) o[i] = table[o[i]];
  }
}

// 3 x 3 box mean in place, in scan order over the interior: each pixel is the mean of its
// window as it stands, so the pixels above and to the left count with their new values.
void SequentialBoxMean(Bitmap& m) {
  const int w = m.width(), h = m.height();
  if (w < 3 || h < 3) return;
  std::vector<int> outer(static_cast<size_t>(w) * 3);
  for (int y = 1; y <= h - 2; ++y) {
    const uint8_t* up = m.row(y - 1);
    const uint8_t* down = m.row(y + 1);
    uint8_t* row = m.row(y);
    // The rows above (already final) and below (still old) of each window.
    for (int i = 3; i < (w - 1) * 3; ++i) {
      outer[i] = up[i - 3] + up[i] + up[i + 3] + down[i - 3] + down[i] + down[i + 3];
    }
    for (int x = 1; x <= w - 2; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int i = 3 * x + c;
        row[i] = static_cast<uint8_t>((outer[i] + row[i - 3] + row[i] + row[i + 3]) / 9);
      }
    }
  }
}

// The outline of column x: where the blurred source m has an edge e above 255 - P4 the
// output is darkened by 2e - 1.
void OutlineColumns(const Bitmap& m, Bitmap& output, int firstColumn, int lastColumn,
                    int edgeIntensity) {
  const int limit = 255 - edgeIntensity;
  for (int y = 1; y <= m.height() - 2; ++y) {
    const uint8_t* up = m.row(y - 1);
    const uint8_t* row = m.row(y);
    const uint8_t* down = m.row(y + 1);
    uint8_t* o = output.row(y);
    for (int x = firstColumn; x <= lastColumn; ++x) {
      const int i = 3 * x;
      int sum = 0;
      for (int c = 0; c < 3; ++c) {
        // Each channel of the edge colour E is capped at 255.
        const int e = std::abs(row[i - 3 + c] - row[i + 3 + c]) + std::abs(up[i + c] - down[i + c]);
        sum += std::min(e, 255);
      }
      const int e = sum / 3;
      if (e <= limit) continue;
      for (int c = 0; c < 3; ++c) o[i + c] = static_cast<uint8_t>(Clamp255(o[i + c] - 2 * e + 1));
    }
  }
}

// Step 7: columns 1 .. W - 2 with progress, message loop and stop test after each column.
// The columns between two refreshes are outlined together row by row (the same pixels as
// column by column: each output pixel depends on m alone). Returns false on a stop.
bool Outline(const Bitmap& m, Bitmap& output, int edgeIntensity, RunContext& ctx) {
  const int w = m.width();
  const auto refresh = [&] {
    if (ctx.Processing && !ctx.isPreview() && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  };
  for (int first = 1; first <= w - 2;) {
    const int stripEnd =
        std::min((first / kOutlineRefreshColumns + 1) * kOutlineRefreshColumns, w - 2);
    int last = first;
    bool stopped = false;
    for (; last <= stripEnd; ++last) {
      if (!ctx.isPreview()) {
        ctx.Progress(last, w, 3, 3);
        ctx.pump();
      }
      if (ctx.StopRequested) {
        stopped = true;
        break;
      }
    }
    if (!stopped) last = stripEnd;
    OutlineColumns(m, output, first, last, edgeIntensity);
    if (last % kOutlineRefreshColumns == 0) refresh();
    if (stopped || ctx.StopRequested) {
      ctx.Progress(101, 100, 3, 3);
      return false;
    }
    first = last + 1;
  }
  refresh();
  return true;
}

// Step 8: what is still white takes the source's colour, 255 replaced by 254.
void FillUncovered(const Bitmap& source, Bitmap& output) {
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* s = source.row(y);
    uint8_t* o = output.row(y);
    for (int x = 0; x < source.width(); ++x, s += 3, o += 3) {
      if (!IsWhite(o)) continue;
      for (int c = 0; c < 3; ++c) o[c] = s[c] == 255 ? 254 : s[c];
    }
  }
}

}  // namespace

void Cartoonify(const Bitmap& sourceIn, Bitmap& output, const StyleParams& params,
                RunContext& ctx) {
  const CartoonSettings p = ViewOf<CartoonSettings>(params);
  Bitmap converted;
  const Bitmap& source = Source24(sourceIn, converted);
  const int w = source.width(), h = source.height();
  Bitmap mask = Bitmap::Filled(w, h, kWhite);
  output = Bitmap::Filled(w, h, kWhite);
  // The drawing pane starts from a blank sheet.
  if (ctx.Processing && !ctx.isPreview() && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  if (!ctx.isPreview()) ctx.Progress(0, 85, 1, 3);

  RegionPassSettings settings;
  settings.strength = p.effectStrength;
  settings.simplification = p.simplification;
  if (!RunRegionPass(source, output, mask, settings, ctx)) return;

  if (!ctx.isPreview()) ctx.Progress(100, 100, 1, 3);
  Posterise(output);
  if (!ctx.isPreview()) ctx.Progress(0, 35, 2, 3);
  if (ctx.StopRequested) return;

  for (int pass = 0; pass < kMergePasses; ++pass) {
    if (!ctx.isPreview()) ctx.Progress(pass, 35, 2, 3);
    // The blocks are merged with the threshold (R + G + B) div 30 + 15 of their top-left
    // pixel; the message loop is served once per pass.
    MergeBlockPass(output, pass, kCartoonMergeLevel);
    ctx.pump();
    if (ctx.StopRequested) {
      ctx.Progress(101, 100, 3, 3);
      return;
    }
  }
  if (!ctx.isPreview()) ctx.Progress(100, 100, 2, 3);
  AdjustBrightness(output, (p.darkenLighten - 50) * 2);

  mask = source;
  SequentialBoxMean(mask);
  if (!ctx.isPreview()) ctx.Progress(0, w, 3, 3);
  if (!ctx.StopRequested && !Outline(mask, output, p.edgeIntensity, ctx)) return;
  mask = Bitmap();

  FillUncovered(source, output);
  if (!ctx.StopRequested) {
    BlockContrast(output, 50, ctx);
    AdjustSaturation(output, (p.colourIntensity * 100 - 12700) / 127, ctx);
    if (!ctx.isPreview()) ctx.Progress(101, 100, 3, 3);
    if (ctx.Processing && !ctx.isPreview() && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
    ctx.BusyCursor(false);
    ctx.Processing = false;
  }
  if (ctx.StopRequested) ctx.Progress(101, 100, 3, 3);
}

}  // namespace velloria
