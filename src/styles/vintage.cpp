#include "styles/vintage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/repository.h"
#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// n div d for 0 <= n < 2^17 and 1 <= d < 2^15 by one multiplication: with M = 2^32 div d + 1
// the rounding error n * (M * d - 2^32) stays below 2^32, so the quotient is exact.
class ExactDivider {
 public:
  explicit ExactDivider(uint32_t d) : m_((uint64_t{1} << 32) / d + 1) {}
  uint32_t operator()(uint32_t n) const { return static_cast<uint32_t>((n * m_) >> 32); }

 private:
  uint64_t m_;
};

// One in-place blur pass in scan order: pixels already done in this pass are read with
// their new values. Interior pixels weigh the 8 neighbours against q times the pixel;
// border pixels (not corners) their 5 neighbours; corners stay.
void BlurPass(Bitmap& s, int q) {
  const int w = s.width(), h = s.height(), bpp = s.bytesPerPixel();
  const ExactDivider div8(q + 8), div5(q + 5);
  const uint32_t qq = static_cast<uint32_t>(q);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = s.row(y);
    const uint8_t* up = y > 0 ? s.row(y - 1) : nullptr;
    const uint8_t* down = y + 1 < h ? s.row(y + 1) : nullptr;
    const bool interiorRow = up != nullptr && down != nullptr;
    if (interiorRow && w >= 2) {
      // Left column: above, below and the three pixels to the right.
      for (int c = 0; c < 3; ++c) {
        const uint32_t sum = up[c] + down[c] + up[bpp + c] + row[bpp + c] + down[bpp + c];
        row[c] = static_cast<uint8_t>(div5(sum + qq * row[c]));
      }
    }
    for (int x = 1; x <= w - 2; ++x) {
      uint8_t* p = row + x * bpp;
      if (interiorRow) {
        const uint8_t* u = up + x * bpp;
        const uint8_t* d = down + x * bpp;
        for (int c = 0; c < 3; ++c) {
          const uint32_t sum = u[c - bpp] + u[c] + u[c + bpp] + p[c - bpp] + p[c + bpp] +
                               d[c - bpp] + d[c] + d[c + bpp];
          p[c] = static_cast<uint8_t>(div8(sum + qq * p[c]));
        }
      } else if (up != nullptr || down != nullptr) {
        // Top row reads the three pixels below, bottom row the three above.
        const uint8_t* o = (down != nullptr ? down : up) + x * bpp;
        for (int c = 0; c < 3; ++c) {
          const uint32_t sum = p[c - bpp] + p[c + bpp] + o[c - bpp] + o[c] + o[c + bpp];
          p[c] = static_cast<uint8_t>(div5(sum + qq * p[c]));
        }
      }
    }
    if (interiorRow && w >= 2) {
      // Right column: above, below and the three pixels to the left.
      uint8_t* p = row + (w - 1) * bpp;
      const uint8_t* u = up + (w - 1) * bpp;
      const uint8_t* d = down + (w - 1) * bpp;
      for (int c = 0; c < 3; ++c) {
        const uint32_t sum = u[c] + d[c] + u[c - bpp] + p[c - bpp] + d[c - bpp];
        p[c] = static_cast<uint8_t>(div5(sum + qq * p[c]));
      }
    }
  }
}

int Clamp8(int v) { return std::clamp(v, 0, 255); }

// Toning of one pixel: stain e on the blurred source pixel (b, g, r bytes), sepia mixed in
// by P1, then colouring P4 and brightness P5.
inline void TonePixel(const uint8_t* src, uint8_t* out, int paper, const VintageSettings& p) {
  const int e = ((190 - paper) * p.paperDefects) / 50;
  const int sr = src[2], sg = src[1], sb = src[0];
  const int f = Clamp8(sr + e), g = Clamp8(sg + e), b = Clamp8(sb + e);
  const int rs = std::min((420 * f + 769 * g + 189 * b) / 1000, 255);
  const int gs = std::min((349 * f + 686 * g + 168 * b) / 1000, 255);
  const int bs = std::min((272 * f + 534 * g + 131 * b) / 1000, 255);
  const int keep = 255 - p.effectStrength;
  const int orr = (sr * keep) / 255 + (rs * p.effectStrength) / 255;
  const int og = (sg * keep) / 255 + (gs * p.effectStrength) / 255;
  const int ob = (sb * keep) / 255 + (bs * p.effectStrength) / 255;
  const int grey = (((f + g + b) / 3) * (255 - p.sepia)) / 255 + p.darkenLighten - 127;
  out[2] = static_cast<uint8_t>(Clamp8((orr * p.sepia) / 255 + grey));
  out[1] = static_cast<uint8_t>(Clamp8((og * p.sepia) / 255 + grey));
  out[0] = static_cast<uint8_t>(Clamp8((ob * p.sepia) / 255 + grey));
}

}  // namespace

void MergeWithSource(const Bitmap& a, Bitmap& b, const StyleParams& params, RunContext& ctx) {
  const MergeSettings p = ViewOf<MergeSettings>(params);
  if (!a.sameSize(b)) return;
  ctx.Progress(0, 100, 1, 1);
  BlendMultiply(a, b, p.blending, p.multiplication, p.darkenLighten);
  ctx.Progress(100, 100, 1, 1);
  ctx.BusyCursor(false);
  ctx.Processing = false;
}

void Vignette(Bitmap& picture) {
  const int w = picture.width(), h = picture.height();
  if (picture.empty()) return;
  Bitmap mask(w, h);
  mask.fill(kWhite);
  Canvas canvas(mask);
  canvas.pen.width = 2;
  canvas.brush.style = BrushStyle::Clear;
  const int m = std::max(w, h) / 2;
  for (int i = 0; i <= m; ++i) {
    // A 1-pixel picture (m = 0) keeps the white of the inscribed ellipse.
    const int grey = m == 0 ? 255 : std::max(((m - (16 * i) / 10) * 255) / m, 0);
    canvas.pen.colour = RgbColour(grey, grey, grey);
    canvas.ellipse(-i, -i, w + i, h + i);
  }
  const int bpp = picture.bytesPerPixel();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = picture.row(y);
    const uint8_t* n = mask.row(y);
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c)
        row[x * bpp + c] = static_cast<uint8_t>((row[x * bpp + c] * n[x * 3 + c]) >> 8);
    }
  }
}

void VintagePhoto(Bitmap& s, Bitmap& o, const StyleParams& params, RunContext& ctx) {
  const VintageSettings p = ViewOf<VintageSettings>(params);
  ctx.Processing = true;
  const bool hidden = !ctx.isPreview();
  if (hidden) Vignette(s);
  Bitmap paper = RepositoryBitmap(RepositoryPicture::OldPaper);
  paper.setFormat(PixelFormat::Bgr24);
  const int w = s.width(), h = s.height();
  o = Bitmap(w, h);
  o.fill(kWhite);
  const int q = 255 - p.blurStrength;

  const int passes = p.blurStrength / 10 + 1;
  if (hidden) ctx.Progress(0, passes, 1, 2);
  for (int k = 0; k < passes; ++k) {
    if (hidden) ctx.Progress(k, passes, 1, 2);
    ctx.pump();
    BlurPass(s, q);
  }

  if (hidden) ctx.Progress(0, w - 1, 2, 2);
  // Each pixel depends only on itself, so the columns are toned in bands of rows-inner
  // order; the message loop and progress still follow every column.
  const int pw = paper.width() - 1, ph = paper.height() - 1;
  const int bpp = s.bytesPerPixel();
  constexpr int kBand = 64;
  for (int x0 = 0; x0 < w; x0 += kBand) {
    const int x1 = std::min(x0 + kBand, w);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = s.row(y);
      uint8_t* out = o.row(y);
      const uint8_t* paperRow = paper.row(y % ph);
      for (int x = x0; x < x1; ++x) {
        TonePixel(src + x * bpp, out + x * 3, paperRow[(x % pw) * 3 + 2], p);
      }
    }
    for (int x = x0; x < x1; ++x) {
      ctx.pump();
      if (hidden) ctx.Progress(x, w - 1, 2, 2);
    }
  }
  if (hidden) ctx.Progress(100, 100, 2, 2);
  ctx.Processing = false;
}

}  // namespace velloria
