// Style 27: watercolour. Blobs in the source's colour, each a 150-sided polygon whose radius
// in every direction grows until the source departs from the blob's colour, are given paper
// grain and blended into the sheet with a radial fall-off; a contour layer darkens the end.
#include "styles/watercolour_painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/numeric.h"
#include "styles/contour_strokes.h"

namespace velloria {
namespace {

constexpr uint32_t kSeed = 1969;
constexpr int kPreviewSide = 220;
constexpr int kDirections = 150;

int ChannelSum(const uint8_t* p) { return p[0] + p[1] + p[2]; }
int ChannelDistance(const uint8_t* p, const uint8_t* k) {
  return std::abs(p[0] - k[0]) + std::abs(p[1] - k[1]) + std::abs(p[2] - k[2]);
}

struct Box {
  int minX, minY, maxX, maxY;
  bool empty() const { return minX > maxX || minY > maxY; }
};

// The directions of the blob outline: angle i * 0.0419, kept in single precision.
struct Directions {
  std::array<float, kDirections> cosine{}, sine{};
  Directions() {
    for (int i = 0; i < kDirections; ++i) {
      cosine[i] = static_cast<float>(std::cos(i * 0.0419));
      sine[i] = static_cast<float>(std::sin(i * 0.0419));
    }
  }
};

int Offset(float direction, int radius) {
  return static_cast<int>(Floor(static_cast<double>(direction) * radius));
}

// The blob outline around (x, y) in colour k: per direction the walk outwards until its
// cost budget runs out or it leaves the picture, then the radius smoothed with the previous
// direction's and shortened by up to 5 %. The box grows with every probe.
Box GrowOutline(const Bitmap& S, const Bitmap& C, int x, int y, const uint8_t* k, int64_t budget,
                int cs, const Directions& dir, RandomGenerator& random,
                std::array<PixelPoint, kDirections>& vertices) {
  const int W = S.width(), H = S.height();
  Box box{W, H, 0, 0};
  int previous = 0;
  for (int i = 0; i < kDirections; ++i) {
    int64_t remaining = budget;
    int rho = 1;
    while (remaining > 0) {
      const int px = Offset(dir.cosine[i], rho) + x;
      const int py = Offset(dir.sine[i], rho) + y;
      if (px < 0 || py < 0 || px >= W || py >= H) break;
      box.minX = std::min(box.minX, px), box.maxX = std::max(box.maxX, px);
      box.minY = std::min(box.minY, py), box.maxY = std::max(box.maxY, py);
      int cost = ChannelDistance(S.pixel(px, py), k) - ChannelDistance(C.pixel(px, py), k) / 19;
      if (cost > 300) {
        cost *= 4;
      } else if (cost > 120) {
        cost *= 2;
      }
      remaining -= int64_t{cost} * cs;
      ++rho;
    }
    if (previous > 0) rho = (4 * rho + 7 * previous) / 11;
    rho = rho * (100 - random.Random(6)) / 100;
    previous = rho;
    vertices[i] = {Offset(dir.cosine[i], rho) + x, Offset(dir.sine[i], rho) + y};
  }
  return box;
}

// Paper grain on the polygon's pixels of B (those exactly in colour k): the same
// ((mean - paper) * 64) div 255 added to every channel.
void AddGrain(Bitmap& B, const Box& box, const uint8_t* k, const PaperArray& paper,
              int32_t paperMean) {
  for (int px = box.minX; px <= box.maxX; ++px) {
    for (int py = box.minY; py <= box.maxY; ++py) {
      uint8_t* b = B.pixel(px, py);
      if (b[0] != k[0] || b[1] != k[1] || b[2] != k[2]) continue;
      const int g = ((paperMean - paper.at((px + k[2]) % 1023, py % 767)) * 64) / 255;
      for (int c = 0; c < 3; ++c) b[c] = static_cast<uint8_t>(Clamp255(k[c] + g));
    }
  }
}

// C := (D C + (100 - D) B) div 100 over the box, D = Random(5) + floor(distance to the
// blob's centre) div 6 + base within 0..90; columns outer, rows inner (the draw order).
void BlendBox(Bitmap& C, const Bitmap& B, const Box& box, int x, int y, int base,
              RandomGenerator& random) {
  for (int px = box.minX; px <= box.maxX; ++px) {
    for (int py = box.minY; py <= box.maxY; ++py) {
      const int64_t dx = px - x, dy = py - y;
      int D = random.Random(5) +
              static_cast<int>(std::floor(std::sqrt(static_cast<double>(dy * dy + dx * dx)))) / 6 +
              base;
      D = std::clamp(D, 0, 90);
      uint8_t* c = C.pixel(px, py);
      const uint8_t* b = B.pixel(px, py);
      for (int ch = 0; ch < 3; ++ch)
        c[ch] = static_cast<uint8_t>((D * c[ch] + (100 - D) * b[ch]) / 100);
    }
  }
}

}  // namespace

void WatercolourLightness(uint8_t& red, uint8_t& green, uint8_t& blue, int darkenLighten) {
  Hls hls = RgbToHls(red, green, blue);
  if (darkenLighten > 0) {
    hls.lightness += std::max(0, ((hls.lightness - 128) / 2 - 2 * hls.saturation + 480) * 255 /
                                     (8162 - 32 * darkenLighten));
    hls.lightness = std::min(hls.lightness, 240);
  }
  const Rgb rgb = HlsToRgb(hls.hue, hls.lightness, hls.saturation);
  red = static_cast<uint8_t>(std::min(255, Clamp255(rgb.red) + darkenLighten / 5));
  green = static_cast<uint8_t>(std::min(255, Clamp255(rgb.green) + darkenLighten / 5));
  blue = static_cast<uint8_t>(std::min(255, Clamp255(rgb.blue) + darkenLighten / 5));
}

void DrawWatercolourPainting(const Bitmap& source, Bitmap& sheet, const StyleParams& params,
                             bool startFromSource, const PaperArray& paper, int32_t paperMean,
                             const SelfFinishing& contourFinishing, RunContext& ctx) {
  const WatercolourSettings p = ViewOf<WatercolourSettings>(params);
  const Bitmap& S = source;
  Bitmap& C = sheet;
  const int W = S.width(), H = S.height();
  if (S.empty()) {  // no place to put a blob
    sheet = Bitmap();
    return;
  }
  const bool preview = ctx.isPreview();
  const int cs = (255 - p.brushSize) / 20 + 1;
  // A sheet of another size cannot be painted over: it starts as white paper.
  if (!C.sameSize(S) || C.format() != PixelFormat::Bgr24) C = Bitmap::Filled(W, H, kWhite);
  if (startFromSource) C.fill(kWhite);
  if (preview) {
    ctx.LiveView(Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite), -1);
    ctx.pump();
  }
  RandomGenerator& random = ctx.random();
  random.setSeed(kSeed);
  static const Directions dir;

  Bitmap B = C;
  ctx.Progress(0, 100, 1, 2);
  Bitmap E = Bitmap::Filled(W, H, kWhite);
  if (p.edgeIntensity > 0) {
    AddContourStrokes(S, E, 50 - p.edgeIntensity / 8, 210, 15, ctx);
    ApplyContourOptions(E, contourFinishing);
  }
  ctx.pump();

  const int blobs = static_cast<int>(std::clamp<int64_t>(int64_t{W} * H / 40000, 1, 100));
  const int v = 105 - p.brushPrecision;
  std::array<PixelPoint, kDirections> vertices;
  for (int j = 0; j <= p.iterations * 75; ++j) {
    for (int blob = 0; blob <= blobs; ++blob) {
      // Place: a white spot in a colour that is not near white, or one whose colour
      // differs from the sheet by more than a random limit; ten tries.
      const int limit = random.Random(6 * v) + 2 * v;
      int d = 0, tries = 0, x = 0, y = 0;
      bool accepted = false;
      uint8_t k[3] = {0, 0, 0};
      while (true) {
        if (d > limit) {
          accepted = true;
          break;
        }
        x = random.Random(W - 1);
        y = random.Random(H - 1);
        if (j < p.iterations * 12) {
          for (int again = 0; again < 4 && ChannelSum(C.pixel(x, y)) <= 764; ++again) {
            x = random.Random(W - 1);
            y = random.Random(H - 1);
          }
        }
        std::memcpy(k, S.pixel(x, y), 3);
        d = ChannelDistance(C.pixel(x, y), k);
        if (ChannelSum(C.pixel(x, y)) == 765 && ChannelSum(k) < 700) {
          accepted = true;
          break;
        }
        if (++tries == 10) break;
      }
      if (accepted) {
        const int64_t budget = (185000 - 2 * int64_t{j}) / 100;
        const Box box = GrowOutline(S, C, x, y, k, budget, cs, dir, random, vertices);
        if (!box.empty()) {
          for (int py = box.minY; py <= box.maxY; ++py) {
            std::memcpy(B.pixel(box.minX, py), C.pixel(box.minX, py),
                        static_cast<size_t>(box.maxX - box.minX + 1) * 3);
          }
        }
        Canvas canvas(B);
        const ColourValue colour = RgbColour(k[2], k[1], k[0]);
        canvas.pen = Pen{colour, 1, PenStyle::Solid};
        canvas.brush = Brush{colour, BrushStyle::Solid};
        canvas.polygon(vertices);
        if ((box.maxX - box.minX) + (box.maxY - box.minY) > 19) {
          AddGrain(B, box, k, paper, paperMean);
        }
        const int base = random.Random(30 - d * 30 / 765) + 5;
        BlendBox(C, B, box, x, y, base, random);
      }
      if (j % 25 == 0) {
        ctx.Progress(j, p.iterations * 100, 2, 2);
        ctx.pump();
        if (j % 50 == 0 && ctx.mayShowDrawing()) {
          if (preview) {
            ctx.LiveView(C, -1);
          } else if (ctx.Processing) {
            ctx.RefreshDrawing(C);
          }
        }
      }
      if (ctx.StopRequested) {
        ctx.Progress(101, 100, 2, 2);
        return;
      }
    }
  }
  B = Bitmap();

  if (!startFromSource) {
    for (int y = 0; y < H; ++y) {
      uint8_t* c = C.row(y);
      for (int x = 0; x < W; ++x, c += 3) WatercolourLightness(c[2], c[1], c[0], p.darkenLighten);
    }
  }
  for (int y = 0; y <= H - 2; ++y) {
    uint8_t* c = C.row(y);
    const uint8_t* e = E.row(y);
    for (int x = 0; x <= W - 2; ++x, c += 3, e += 3) {
      const int g =
          (std::max<int>(e[0], 20) + std::max<int>(e[1], 20) + std::max<int>(e[2], 20)) / 3;
      for (int ch = 0; ch < 3; ++ch)
        c[ch] = static_cast<uint8_t>(
            (c[ch] * (255 - p.edgeIntensity) + p.edgeIntensity * (g * c[ch] / 255)) / 255);
    }
  }
  ctx.Progress(101, 100, 2, 2);
  if (!preview && ctx.Processing) ctx.RefreshDrawing(C);
}

}  // namespace velloria
