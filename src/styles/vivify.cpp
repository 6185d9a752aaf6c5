// Style 12, the vivified photograph: edges darkened in proportion to their strength, flat
// places brightened, then saturation and the colour boost.
#include "styles/vivify.h"

#include <algorithm>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/region_pass.h"

namespace velloria {
namespace {

// Columns between two progress reports.
constexpr int kProgressColumns = 20;

inline uint8_t Lifted(int v, int shift) { return static_cast<uint8_t>(Clamp255(v + shift)); }

// Columns first .. last (each below W - 1), rows 0 .. H - 2. Each output pixel depends on
// the source alone, so the columns of one progress step are visited row by row.
void VivifyColumns(const Bitmap& s, Bitmap& o, int first, int last, const VivifySettings& p) {
  const int threshold = p.edgeThreshold;
  const int divisor = std::max(256 - p.edgeIntensity, 1);
  const int shift = p.darkenLighten - 127;
  const int flatBelow = threshold * divisor;  // g < P1
  const int blackFrom = 255 * divisor;        // g >= 255
  for (int y = 0; y + 1 < s.height(); ++y) {
    const uint8_t* sp = s.row(y) + 3 * first;
    const uint8_t* below = s.row(y + 1) + 3 * first;
    uint8_t* op = o.row(y) + 3 * first;
    for (int x = first; x <= last; ++x, sp += 3, below += 3, op += 3) {
      const int d = NeighbourDifference(sp, sp + 3, below);
      // g = weighted div divisor; g < P1 and g >= 255 are read from the product alone.
      const int weighted = (d / 4) * (256 - (sp[0] + sp[1] + sp[2]) / 3);
      if (weighted < flatBelow) {
        for (int c = 0; c < 3; ++c) op[c] = Lifted(sp[c], shift);
      } else if (weighted >= blackFrom) {
        op[0] = op[1] = op[2] = 0;
      } else {
        const int keep = 255 - weighted / divisor;
        for (int c = 0; c < 3; ++c) op[c] = static_cast<uint8_t>((keep * sp[c]) / 255);
      }
    }
  }
}

}  // namespace

void Vivify(Bitmap& source, Bitmap& output, const StyleParams& params, RunContext& ctx) {
  const VivifySettings p = ViewOf<VivifySettings>(params);
  source.setFormat(PixelFormat::Bgr24);
  if (source.empty()) {
    output = Bitmap();
    ctx.Processing = false;
    return;
  }
  const int w = source.width(), h = source.height();
  output = Bitmap::Filled(w, h, kWhite);
  // The drawing pane starts from a blank sheet.
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  ctx.Progress(0, w, 1, 1);
  if (p.contrast > 1) EnhanceDetails(source, p.contrast / 2, ctx);

  for (int first = 0; first <= w - 2; first += kProgressColumns) {
    ctx.Progress(first, w, 1, 1);
    VivifyColumns(source, output, first, std::min(first + kProgressColumns - 1, w - 2), p);
  }
  // The last column, then the last row: the flat-place rule.
  const int shift = p.darkenLighten - 127;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = source.pixel(w - 1, y);
    uint8_t* o = output.pixel(w - 1, y);
    for (int c = 0; c < 3; ++c) o[c] = Lifted(s[c], shift);
  }
  const uint8_t* s = source.row(h - 1);
  uint8_t* o = output.row(h - 1);
  for (int i = 0; i < 3 * w; ++i) o[i] = Lifted(s[i], shift);

  AdjustSaturation(output, (p.colourIntensity - 50) * 2, ctx);
  if (p.colourIntensity > 50) BoostHlsColours(output, output);
  ctx.Progress(100, 100, 1, 1);
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  ctx.BusyCursor(false);
  ctx.Processing = false;
}

}  // namespace velloria
