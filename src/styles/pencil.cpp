#include "styles/pencil.h"

#include <cstdlib>
#include <cstring>

#include "assets/repository.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

// The seed of every TexturedPencil run, so the preview and the drawing agree.
constexpr uint32_t kPencilSeed = 1969;

// Smooths the output's near-white pixels (grey above 253) and those of grey exactly 1:
// each channel becomes (2*centre + the 8 neighbours) div 10, in place and in row order,
// so rows above and pixels to the left are read as already treated.
void SoftenPencilEdges(Bitmap& out) {
  const int W = out.width(), H = out.height();
  for (int y = 1; y <= H - 2; ++y) {
    uint8_t* up = out.row(y - 1);
    uint8_t* mid = out.row(y);
    uint8_t* down = out.row(y + 1);
    for (int x = 1; x <= W - 2; ++x) {
      uint8_t* c = mid + 3 * x;
      const int grey = (c[0] + c[1] + c[2]) / 3;
      if (grey != 1 && grey <= 253) continue;
      for (int ch = 0; ch < 3; ++ch) {
        const int l = 3 * (x - 1) + ch, m = 3 * x + ch, r = 3 * (x + 1) + ch;
        const int sum = up[l] + up[m] + up[r] + mid[l] + mid[r] + down[l] + down[m] + down[r];
        mid[m] = static_cast<uint8_t>((2 * mid[m] + sum) / 10);
      }
    }
  }
}

// The paper texture of the texture option: d = strength*512 div 100, k = d*10 div 128;
// each channel v of the pixels x >= 1, y >= 1 becomes clamp(v + d - t*k div 10), t the
// same channel of the tile at (x mod tile width, y mod tile height).
void PencilPaperTexture(Bitmap& out, const Bitmap& tile, int32_t strength) {
  if (tile.empty()) return;
  const int d = strength * 512 / 100;
  const int k = d * 10 / 128;
  const int tw = tile.width(), th = tile.height(), tb = tile.bytesPerPixel();
  for (int y = 1; y < out.height(); ++y) {
    uint8_t* o = out.row(y);
    const uint8_t* t = tile.row(y % th);
    for (int x = 1; x < out.width(); ++x) {
      const uint8_t* tp = t + (x % tw) * tb;
      for (int ch = 0; ch < 3; ++ch)
        o[3 * x + ch] = static_cast<uint8_t>(Clamp255(o[3 * x + ch] + d - tp[ch] * k / 10));
    }
  }
}

}  // namespace

void TexturedPencil(const Bitmap& input, Bitmap& output, int32_t edgeThreshold,
                    int32_t edgeIntensity, int32_t colourIntensity, int32_t darkenLighten,
                    int32_t contrast, const SelfFinishing& finish, RunContext& ctx) {
  RandomGenerator& random = ctx.random();
  random.setSeed(kPencilSeed);

  // The rows below read 24-bit pixels.
  Bitmap converted;
  const Bitmap* inPtr = &input;
  if (input.format() != PixelFormat::Bgr24) {
    converted = input;
    converted.setFormat(PixelFormat::Bgr24);
    inPtr = &converted;
  }
  const Bitmap& in = *inPtr;
  const int W = in.width(), H = in.height();
  output = Bitmap::Filled(W, H, kWhite);

  const Bitmap& texture = RepositoryBitmap(RepositoryPicture::PencilTexture);
  const int textureHeight = texture.height();
  const int tb = texture.bytesPerPixel();
  const uint8_t* textureRow = nullptr;
  bool flag = false;
  const int lift = 2 * (darkenLighten - 127);
  const bool halfGreyLift = !finish.SoftenEdges;

  for (int y = 1; y <= H - 2; ++y) {
    if (ctx.Processing) {
      ctx.Progress(y - 1, H - 3, 2, 3);
      ctx.pump();
    }
    if (ctx.StopRequested) return;
    textureRow = texture.row(y % (textureHeight - 2) + 1);
    const uint8_t* above = in.row(y - 1);
    const uint8_t* mid = in.row(y);
    const uint8_t* below = in.row(y + 1);
    uint8_t* out = output.row(y - 1);
    for (int x = 1; x <= W - 2; ++x) {
      const uint8_t* c = mid + 3 * x;
      const uint8_t* L = mid + 3 * (x - 1);
      const uint8_t* TL = above + 3 * (x - 1);
      const uint8_t* T = above + 3 * x;
      const uint8_t* BL = below + 3 * (x - 1);
      const int g = (3 * c[2] + 6 * c[1] + c[0]) / 10;

      if (random.Random(100) >= 92) {
        textureRow = texture.row(random.Random(textureHeight - 3) + 1);
        flag = random.Random(100) > 50;
      }
      int sumL = 0, sumT = 0;
      for (int ch = 0; ch < 3; ++ch) {
        sumL += std::abs(c[ch] - L[ch]) + std::abs(c[ch] - TL[ch]);
        sumT += std::abs(c[ch] - T[ch]) + std::abs(c[ch] - BL[ch]);
      }
      const int dL = sumL / 4, dT = sumT / 4;

      uint8_t* o = out + 3 * (x - 1);
      if (dL < edgeThreshold && dT < edgeThreshold) {
        // Three draws that only move the sequence on (each is Random(1) = 0).
        random.Random(1);
        random.Random(1);
        random.Random(1);
        const uint8_t* tp = textureRow + 2 * g * tb;
        const int t = (tp[0] + tp[2] + tp[1]) / 3;
        int a = g - t + lift;
        if (flag && halfGreyLift) a += g / 2;
        a = a + g * contrast / 64 - contrast;
        const int qB = L[0] / 10 * 10, qG = L[1] / 10 * 10, qR = L[2] / 10 * 10;
        const int m = (qR + qG + qB) / 3;
        const int greyPart = Clamp255(m + a) * (100 - colourIntensity);
        o[0] = static_cast<uint8_t>((Clamp255(qB + a) * colourIntensity + greyPart) / 100);
        o[1] = static_cast<uint8_t>((Clamp255(qG + a) * colourIntensity + greyPart) / 100);
        o[2] = static_cast<uint8_t>((Clamp255(qR + a) * colourIntensity + greyPart) / 100);
      } else {
        flag = random.Random(100) > 50;
        textureRow = texture.row(random.Random(textureHeight - 3) + 1);
        const int darken = 255 - 2 * edgeIntensity - dL - dT;
        const int eB = Clamp255(L[0] + darken);
        const int eG = Clamp255(L[1] + darken);
        const int eR = Clamp255(L[2] + darken);
        const int s = (100 - colourIntensity) * (eR + eG + eB) / 3;
        o[0] = static_cast<uint8_t>((colourIntensity * eB + s) / 100);
        o[1] = static_cast<uint8_t>((colourIntensity * eG + s) / 100);
        o[2] = static_cast<uint8_t>((colourIntensity * eR + s) / 100);
      }
    }
  }

  if (finish.SoftenEdges) SoftenPencilEdges(output);
  if (finish.Texture != nullptr)
    PencilPaperTexture(output, *finish.Texture, finish.TextureStrength);
}

}  // namespace velloria
