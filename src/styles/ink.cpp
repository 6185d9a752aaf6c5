/*
 * Ink and hatching styles that turn a 24-bit picture into drawn strokes. HatchedInk and
 * HatchedInkBrush map each pixel's grey level and edge strength onto hatching tiles cut from a
 * repository sheet. ColourInk first runs PosterizeSmooth, which repeatedly replaces each pixel by
 * its 14-neighbour mean unless that mean strays too far, then blacks out pixels with a low
 * InkKernelRow response. ThresholdInk binarises against a sliding 9 x 9 local sum and adds kernel
 * ink; CleanInk then flips isolated black or white pixels by a weighted vote, reporting progress
 * as phase 2 of two where ThresholdInk reports phase 1. Each style entry except ThresholdInk and
 * CleanInk reseeds the run's generator first.
 */
#include "styles/ink.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/repository.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/simd_lanes.h"
#include "imaging/texture_overlay.h"
#include "imaging/tiles.h"

namespace velloria {
namespace {

// Every style entry except ThresholdInk and CleanInk sets the run's generator to this seed, so a
// given picture and parameters always start from the same random sequence.
constexpr uint32_t kInkSeed = 1969;
using lanes::U16x8;

// The pixel loops below step three bytes per pixel and read blue, green, red at offsets 0, 1, 2,
// so the picture must be Bgr24 first.
void MakeBgr24(Bitmap& bitmap) {
  if (bitmap.format() != PixelFormat::Bgr24) bitmap.setFormat(PixelFormat::Bgr24);
}

// The texture option of the hatching styles: like OverlayTexture, but the tile repeats
// at its full width and height.
void OverlayTextureFullWrap(Bitmap& drawing, const Bitmap& tile, int32_t strength) {
  const int tw = tile.width(), th = tile.height();
  if (tw < 1 || th < 1) return;
  // Each channel becomes out + d - t * k / 10, and since k / 10 is close to d / 128, tile level
  // 128 is neutral. At strength 100, d = 512 and k = 40: tile 128 gives 128 * 40 / 10 = 512, so
  // the pixel is unchanged; tile 0 adds 512 and tile 255 subtracts 508, before clamping.
  const int d = strength * 512 / 100;
  const int k = d * 10 / 128;
  const int tbpp = tile.bytesPerPixel();
  // Row 0 and column 0 of the drawing are never touched; tile coordinates track y mod th and x mod
  // tw, with tx starting at 1 mod tw to match x = 1.
  for (int y = 1; y < drawing.height(); ++y) {
    uint8_t* out = drawing.row(y);
    const uint8_t* trow = tile.row(y % th);
    for (int x = 1, tx = 1 % tw; x < drawing.width(); ++x) {
      const uint8_t* t = trow + tbpp * tx;
      for (int c = 0; c < 3; ++c)
        out[3 * x + c] = static_cast<uint8_t>(Clamp255(out[3 * x + c] + d - t[c] * k / 10));
      if (++tx == tw) tx = 0;
    }
  }
}

// Softening runs before the texture, so the texture grain itself is not softened.
void ApplySoftenAndFullWrapTexture(Bitmap& output, const SelfFinishing& finishing) {
  if (finishing.SoftenEdges) SoftenImage(output);
  if (finishing.Texture != nullptr)
    OverlayTextureFullWrap(output, *finishing.Texture, finishing.TextureStrength);
}

// Ranges from 0 for equal pixels up to 765 for black against white.
int SumAbsDiff(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// HLS-to-RGB of the 0..240 model, each channel brought into 0..255 (lightness above 240
// gives levels above 255, which a pixel cannot hold).
void StoreHls(uint8_t* pixel, int hue, int lightness, int saturation) {
  const Rgb c = HlsToRgb(hue, lightness, saturation);
  pixel[0] = static_cast<uint8_t>(Clamp255(c.blue));
  pixel[1] = static_cast<uint8_t>(Clamp255(c.green));
  pixel[2] = static_cast<uint8_t>(Clamp255(c.red));
}

// Step 4 of HatchedInk: the hatching takes the source's hue and a reduced saturation.
void ColourHatching(const Bitmap& source, Bitmap& output, int strength) {
  for (int y = 0; y < output.height(); ++y) {
    const uint8_t* in = source.row(y);
    uint8_t* out = output.row(y);
    for (int x = 0; x < output.width(); ++x) {
      const uint8_t* s = in + 3 * x;
      uint8_t* o = out + 3 * x;
      const Hls a = RgbToHls(s[2], s[1], s[0]);
      // The hatching keeps 90% of the source saturation, fading linearly to zero for source pixels
      // darker than lightness 30; for example saturation 200 at lightness 15 gives 180 * 15 / 30 =
      // 90.
      int sat = a.saturation * 9 / 10;
      if (a.lightness < 30) sat = sat * a.lightness / 30;
      const Hls b = RgbToHls(o[2], o[1], o[0]);
      // The hatching pixel's own lightness is raised by a tenth of that saturation and capped at
      // 240, the top of the HLS model, so the hatching's dark and light pattern survives under the
      // new hue.
      const int lightness = std::min(240, sat / 10 + b.lightness);
      const Rgb c = HlsToRgb(a.hue, lightness, sat);
      const int cc[3] = {Clamp255(c.blue), Clamp255(c.green), Clamp255(c.red)};
      // strength is a weight out of 255: 255 replaces the pixel with the coloured one, smaller
      // values mix linearly with the grey hatching.
      for (int ch = 0; ch < 3; ++ch)
        o[ch] = static_cast<uint8_t>(((255 - strength) * o[ch] + strength * cc[ch]) / 255);
    }
  }
}

// The base and the next tile of each level v div 26; -1 stands for white paper.
constexpr int kBaseTile[10] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 8};
// level = v div 26 with v in 0..255 gives 0..9, so both tables need ten entries; level 9 fades
// tile 8 into white paper.
constexpr int kNextTile[10] = {1, 2, 3, 4, 5, 6, 7, 7, 8, -1};

constexpr uint8_t kWhitePixel[3] = {255, 255, 255};

}  // namespace

// Tile k is cut from sheet column k mod 3 and row k div 3 onto a white tile, so any part
// CopyBrushTile leaves uncovered stays white; the tiles are cut again on each call.
std::array<Bitmap, kHatchTileCount> CutHatchingTiles() {
  const Bitmap& sheet = RepositoryBitmap(RepositoryPicture::HatchingSheet);
  std::array<Bitmap, kHatchTileCount> tiles;
  for (int k = 0; k < kHatchTileCount; ++k) {
    tiles[k] = Bitmap::Filled(kHatchTileWidth, kHatchTileHeight, kWhite);
    CopyBrushTile(sheet, tiles[k], kHatchTileWidth, kHatchTileHeight, k % 3, k / 3);
  }
  return tiles;
}

void HatchedInk(Bitmap& source, Bitmap& output, const StyleParams& params,
                const SelfFinishing& finishing, RunContext& ctx) {
  const HatchedInkSettings p = ViewOf<HatchedInkSettings>(params);
  ctx.random().setSeed(kInkSeed);
  MakeBgr24(source);
  // BlockContrast is phase 1 of 3 and the tile setup phase 2; the row loop below is phase 3.
  ctx.Progress(0, 1, 1, 3);
  if (p.blockContrast > 0) BlockContrast(source, p.blockContrast, ctx);
  ctx.Progress(0, 1, 2, 3);

  const int width = source.width(), height = source.height();
  output = Bitmap::Filled(width, height, kWhite);
  const std::array<Bitmap, kHatchTileCount> tiles = CutHatchingTiles();

  for (int y = 0; y < height; ++y) {
    ctx.Progress(y - 1, height - 2, 3, 3);
    if (!ctx.isPreview()) ctx.pump();
    if (ctx.StopRequested) return;
    const uint8_t* row = source.row(y);
    // Row 0 compares with itself and column 0 gets d = 0, so the first row and column see no edge
    // from outside the picture.
    const uint8_t* above = y > 0 ? source.row(y - 1) : row;
    const int ty = y % kHatchTileHeight;
    uint8_t* out = output.row(y);
    for (int x = 0, tx = 0; x < width; ++x) {
      const uint8_t* c = row + 3 * x;
      // d is the mean of the upward and leftward channel differences, 0..765; only values at or
      // above edgeThreshold darken, by d * edgeIntensity / 128 grey levels.
      const int d = x == 0 ? 0 : (SumAbsDiff(above + 3 * x, c) + SumAbsDiff(c - 3, c)) / 2;
      const int e = d < p.edgeThreshold ? 0 : d * p.edgeIntensity;
      // With no edge and darkenLighten 128, v is the grey level; grey 240 gives level 9 and f =
      // 240 - 234 = 6, so the pixel is 6/26 white and 20/26 tile 8.
      const int v = Clamp255((c[0] + c[1] + c[2]) / 3 + p.darkenLighten - e / 128 - 128);
      const int level = v / 26;
      const int f = v - 26 * level;
      const uint8_t* base = tiles[kBaseTile[level]].pixel(tx, ty);
      const int nextTile = kNextTile[level];
      const uint8_t* next = nextTile < 0 ? kWhitePixel : tiles[nextTile].pixel(tx, ty);
      uint8_t* o = out + 3 * x;
      for (int ch = 0; ch < 3; ++ch)
        o[ch] = static_cast<uint8_t>(next[ch] * f / 26 + (26 - f) * base[ch] / 26);
      if (++tx == kHatchTileWidth) tx = 0;
    }
  }
  // The colouring reads the source after BlockContrast, since that step changed the source in
  // place.
  if (p.colourHatching > 0) ColourHatching(source, output, p.colourHatching);
  ApplySoftenAndFullWrapTexture(output, finishing);
}

void HatchedInkBrush(Bitmap& region, Bitmap& output, const StyleParams& params,
                     const SelfFinishing& finishing, RunContext& ctx) {
  const HatchedInkSettings p = ViewOf<HatchedInkSettings>(params);
  ctx.random().setSeed(kInkSeed);
  MakeBgr24(region);
  const int width = region.width(), height = region.height();
  output = Bitmap::Filled(width, height, kWhite);
  const std::array<Bitmap, kHatchTileCount> tiles = CutHatchingTiles();
  // The region is blurred, brightened and saturated in place, so the caller's region changes too.
  BlurImage(region);
  AdjustBrightness(region, 10);
  AdjustSaturation(region, 25, ctx);

  for (int y = 1; y < height; ++y) {
    ctx.Progress(y - 1, height - 2, 1, 1);
    if (!ctx.isPreview()) ctx.pump();
    if (ctx.StopRequested) return;
    const uint8_t* row = region.row(y);
    const uint8_t* up = region.row(y - 1);
    uint8_t* out = output.row(y);
    for (int x = 1; x < width; ++x) {
      const uint8_t* c = row + 3 * x;
      // k lies in 0..10; grey 200 with darkenLighten 127 gives 200 / 25 = 8, the last tile index
      // copied, while k of 9 or 10 leaves flat pixels white.
      const int k = Clamp255((c[0] + c[1] + c[2]) / 3 + p.darkenLighten - 127) / 25;
      const int dUp = SumAbsDiff(up + 3 * x, c);
      const int dLeft = SumAbsDiff(c - 3, c);
      uint8_t* o = out + 3 * x;
      // Only pixels whose upward and leftward differences both stay within edgeThreshold get
      // hatching; row 0 and column 0 stay white.
      if (dUp <= p.edgeThreshold && dLeft <= p.edgeThreshold) {
        if (k <= 8) std::memcpy(o, tiles[k].pixel(x % kHatchTileWidth, y % kHatchTileHeight), 3);
      } else {
        const int h = dUp + dLeft;
        if (h > p.edgeThreshold) {
          // The edge grey falls as the summed difference grows; with k = 8, h = 100 and
          // edgeIntensity 50 the pixel becomes 255 + 8 - 150 = 113.
          const uint8_t value = static_cast<uint8_t>(Clamp255(255 + k - h - p.edgeIntensity));
          o[0] = o[1] = o[2] = value;
        }
      }
    }
  }
  ApplySoftenAndFullWrapTexture(output, finishing);
}

// out[i] for each byte is 30 times the centre, minus 5 times the byte two rows below, minus every
// other byte of the same channel in the 5 x 5 window; a flat area of level 100 gives 31 * 100 -
// 400 - 2500 = 200.
void InkKernelRow(const Bitmap& picture, int y, int32_t* out) {
  const int n = 3 * picture.width();
  std::vector<int32_t> columns(n, 0);
  // Rows y - 2 .. y + 2 are read, so callers keep y within 2 .. height - 3.
  for (int dy = -2; dy <= 2; ++dy) {
    const uint8_t* r = picture.row(y + dy);
    for (int i = 0; i < n; ++i) columns[i] += r[i];
  }
  const uint8_t* centre = picture.row(y);
  const uint8_t* below2 = picture.row(y + 2);
  // The first and last two pixels (six bytes) of out are left as they were, since their window
  // would leave the row.
  for (int i = 6; i < n - 6; ++i) {
    const int32_t box =
        columns[i - 6] + columns[i - 3] + columns[i] + columns[i + 3] + columns[i + 6];
    // -1 everywhere, so the centre gets 30 = -1 + 31 and two rows below -5 = -1 - 4.
    out[i] = 31 * centre[i] - 4 * below2[i] - box;
  }
}

void PosterizeSmooth(Bitmap& work, Bitmap& output, const StyleParams& params,
                     const SelfFinishing& finishing, RunContext& ctx) {
  const ColourInkSettings p = ViewOf<ColourInkSettings>(params);
  ctx.random().setSeed(kInkSeed);
  MakeBgr24(work);
  SoftenImage(work);
  // kept is the once-softened picture: far-off pixels are restored from it, and it seeds the
  // output and the later edge pass.
  const Bitmap kept = work;
  output = work;
  SoftenImage(work);
  AdjustSaturation(work, 15, ctx);
  AdjustSaturation(work, 15, ctx);
  EnhanceDetails(work, 100, ctx);
  AdjustBrightness(work, 25);

  const int width = work.width(), height = work.height();
  const int n = 3 * width;
  // A channel counts as far when its 14-pixel mean differs from the centre by more than
  // colourBlending div 2, so larger colourBlending smooths more.
  const int limit = p.colourBlending / 2;
  // Five-pixel sums along a row for rows y - 1, y and y + 1.
  std::vector<uint16_t> fives(3 * static_cast<size_t>(n), 0);
  // Each sum adds the same channel of five pixels, two to each side, so bytes within two pixels of
  // either end get no sum.
  auto fiveSums = [&](int y, uint16_t* sums) {
    const uint8_t* r = work.row(y);
    int i = 6;
    for (; i + 8 <= n - 6; i += 8)
      lanes::Store(sums + i,
                   lanes::LoadWidened<U16x8>(r + i - 6) + lanes::LoadWidened<U16x8>(r + i - 3) +
                       lanes::LoadWidened<U16x8>(r + i) + lanes::LoadWidened<U16x8>(r + i + 3) +
                       lanes::LoadWidened<U16x8>(r + i + 6));
    for (; i < n - 6; ++i)
      sums[i] = static_cast<uint16_t>(r[i - 6] + r[i - 3] + r[i] + r[i + 3] + r[i + 6]);
  };
  std::vector<uint8_t> means(n, 0), far(n, 0);
  // effectStrength + 1 smoothing passes; each pass feeds its result back into work, so the
  // smoothing spreads further with each pass.
  for (int i = 0; i <= p.effectStrength; ++i) {
    if (!ctx.isPreview()) {
      ctx.Progress(i, p.effectStrength, 1, 1);
      ctx.pump();
    }
    if (ctx.StopRequested) return;
    // Pictures under 5 x 4 pixels skip the smoothing, but the loop still reports progress and
    // tests for a stop.
    if (width < 5 || height < 4) continue;
    // The sums live in a ring of three slots indexed by row mod 3; rows 1 and 2 are primed, and
    // each row y then computes row y + 1 into the slot of row y - 2.
    fiveSums(1, fives.data());
    fiveSums(2, fives.data() + n);
    for (int y = 2; y <= height - 2; ++y) {
      uint16_t* upper = fives.data() + static_cast<size_t>((y - 1) % 3) * n;
      uint16_t* middle = fives.data() + static_cast<size_t>(y % 3) * n;
      uint16_t* lower = fives.data() + static_cast<size_t>((y + 1) % 3) * n;
      fiveSums(y + 1, lower);
      const uint8_t* c = work.row(y);
      // The 14-pixel mean of every byte and whether it lies more than the limit from the
      // centre (sums of 14 bytes fit in 16 bits).
      int b = 6;
      // Adding one turns the scalar "more than limit" into ">= limit + 1" on unsigned lanes;
      // clamping limit at -1 keeps that at 0 or above, and then both paths mark every byte far.
      const U16x8 limits = U16x8{} + static_cast<uint16_t>(std::max(limit, -1) + 1);
      for (; b + 8 <= n - 6; b += 8) {
        const U16x8 centre = lanes::LoadWidened<U16x8>(c + b);
        const U16x8 mean = (lanes::Load<U16x8>(upper + b) + lanes::Load<U16x8>(middle + b) +
                            lanes::Load<U16x8>(lower + b) - centre) /
                           14;
        const U16x8 distance = mean > centre ? mean - centre : centre - mean;
        lanes::StoreNarrowed(means.data() + b, mean);
        lanes::StoreNarrowed(far.data() + b, U16x8(distance >= limits) & 1);
      }
      for (; b < n - 6; ++b) {
        const int mean = (upper[b] + middle[b] + lower[b] - c[b]) / 14;
        means[b] = static_cast<uint8_t>(mean);
        far[b] = std::abs(mean - c[b]) > limit;
      }
      const uint8_t* k = kept.row(y);
      uint8_t* out = output.row(y);
      // e, the largest channel difference, exceeds the limit when any channel's does.
      for (int b = 6; b < n - 6; b += 3) {
        // A pixel keeps its kept colour whole when any channel is far, otherwise takes the three
        // means, so channels are never mixed from different sources.
        const uint8_t* from = (far[b] | far[b + 1] | far[b + 2]) ? k + b : means.data() + b;
        out[b] = from[0];
        out[b + 1] = from[1];
        out[b + 2] = from[2];
      }
    }
    // The next pass smooths this pass's result; rows 0, 1 and the last row keep the kept pixels
    // throughout.
    std::memcpy(work.data(), output.data(), output.byteSize());
  }

  // The edge pass works on a re-softened copy of kept, not on the enhanced picture used for
  // smoothing.
  std::memcpy(work.data(), kept.data(), kept.byteSize());
  SoftenImage(work);
  uint8_t darker[256];
  // Edge pixels take 98% of the work colour, for example 200 becomes 196.
  for (int v = 0; v < 256; ++v) darker[v] = static_cast<uint8_t>(Floor(0.98 * v));
  // A pixel is flat when both its left and upward differences stay below 255 - edgeIntensity, so a
  // higher edgeIntensity marks more pixels as edges.
  const int flatBelow = 255 - p.edgeIntensity;
  const int shift = p.darkenLighten - 127;
  for (int y = 1; y < height; ++y) {
    const uint8_t* w = work.row(y);
    const uint8_t* up = work.row(y - 1);
    uint8_t* out = output.row(y);
    for (int x = 1; x < width; ++x) {
      const uint8_t* c = w + 3 * x;
      uint8_t* o = out + 3 * x;
      // Flat pixels keep the smoothed colour shifted by darkenLighten - 127; row 0 and column 0
      // are skipped.
      if (SumAbsDiff(c - 3, c) < flatBelow && SumAbsDiff(up + 3 * x, c) < flatBelow) {
        for (int ch = 0; ch < 3; ++ch) o[ch] = static_cast<uint8_t>(Clamp255(o[ch] + shift));
      } else {
        for (int ch = 0; ch < 3; ++ch) o[ch] = darker[c[ch]];
      }
    }
  }
  SoftenImage(output);
  if (finishing.Texture != nullptr)
    OverlayTexture(output, *finishing.Texture, finishing.TextureStrength);
}

void ColourInk(Bitmap& source, Bitmap& output, const StyleParams& params,
               const SelfFinishing& finishing, RunContext& ctx) {
  const ColourInkSettings p = ViewOf<ColourInkSettings>(params);
  ctx.random().setSeed(kInkSeed);
  MakeBgr24(source);
  SoftenImage(source);
  Bitmap work = source;
  output = source;
  PosterizeSmooth(work, output, params, finishing, ctx);
  // The work picture takes the output, is brightened and goes back: the output brightened.
  AdjustBrightness(output, p.darkenLighten - 127);

  const int width = source.width(), height = source.height();
  std::vector<int32_t> response(3 * static_cast<size_t>(std::max(width, 0)), 0);
  // Ink needs the mean channel response below edgeIntensity - 64; a flat area of level v responds
  // 2v, so flat areas stay uninked unless edgeIntensity - 64 exceeds 2v.
  const int inkBelow = p.edgeIntensity - 64;
  for (int y = 2; y <= height - 3; ++y) {
    InkKernelRow(source, y, response.data());
    uint8_t* out = output.row(y);
    for (int x = 2; x <= width - 3; ++x) {
      uint8_t* o = out + 3 * x;
      const int32_t* s = response.data() + 3 * x;
      // The kernel reads the softened source, not the posterized output, so ink follows the
      // original picture's detail.
      if ((s[0] + s[1] + s[2]) / 3 < inkBelow) {
        o[0] = o[1] = o[2] = 0;
        continue;
      }
      const Hls hls = RgbToHls(o[2], o[1], o[0]);
      // Lightness drops by a tenth of the saturation, then rises by 25, with 231 and above sent to
      // 255; lightness 120 at saturation 100 becomes 135.
      int lightness = hls.lightness - hls.saturation / 10;
      lightness = lightness < 231 ? lightness + 25 : 255;
      lightness = std::max(lightness, 10);
      StoreHls(o, hls.hue, lightness, hls.saturation);
    }
  }
  if (finishing.Texture != nullptr)
    OverlayTexture(output, *finishing.Texture, finishing.TextureStrength);
}

void ThresholdInk(Bitmap& image, const StyleParams& params, RunContext& ctx) {
  const ThresholdInkSettings p = ViewOf<ThresholdInkSettings>(params);
  MakeBgr24(image);
  const int width = image.width(), height = image.height();
  ctx.BusyCursor(true);
  if (!ctx.isPreview()) ctx.Progress(0, height - 1, 1, 2);
  // The ink pass later reads this softened copy, taken before the image is overwritten with black
  // and white.
  Bitmap softened = image;
  SoftenImage(softened);

  // The padded picture: the image drawn at (0, 0), (9, 0), (0, 9) and (9, 9) in that
  // order on white, then softened.
  constexpr int kPad = 9;
  // Later copies overwrite earlier ones, so the top and left margins hold the image's first nine
  // rows and columns, while the right and bottom margins stay white before softening.
  const int pw = width + 2 * kPad, ph = height + 2 * kPad;
  Bitmap padded = Bitmap::Filled(pw, ph, kWhite);
  const int offsets[4][2] = {{0, 0}, {kPad, 0}, {0, kPad}, {kPad, kPad}};
  for (const auto& offset : offsets)
    for (int y = 0; y < height; ++y)
      std::memcpy(padded.pixel(offset[0], y + offset[1]), image.row(y),
                  3 * static_cast<size_t>(width));
  SoftenImage(padded);

  // The run context's mean channel values enter every pixel's threshold.
  const int64_t means[3] = {ctx.MeanBlue, ctx.MeanGreen, ctx.MeanRed};
  const int pn = 3 * pw;
  std::vector<int32_t> columns(pn, 0);  // sums over the window's nine padded rows
  // columns starts as the sums of padded rows 5..13, the nine rows centred on padded row 9, which
  // is image row 0.
  for (int py = kPad - 4; py <= kPad + 4; ++py) {
    const uint8_t* r = padded.row(py);
    for (int i = 0; i < pn; ++i) columns[i] += r[i];
  }
  for (int y = 0; y < height; ++y) {
    if (y % 50 == 0 && ctx.Processing) ctx.pump();
    if (y % 25 == 0) {
      if (!ctx.isPreview()) ctx.Progress(y, height - 1, 1, 2);
      if (ctx.StopRequested) {
        ctx.BusyCursor(false);
        return;
      }
    }
    if (y > 0) {
      const uint8_t* entering = padded.row(y + kPad + 4);
      // Moving down one row adds padded row y + 13 and drops row y + 4, keeping the nine-row span
      // centred on y + 9.
      const uint8_t* leaving = padded.row(y + kPad - 5);
      for (int i = 0; i < pn; ++i) columns[i] += entering[i] - leaving[i];
    }
    const uint8_t* centreRow = padded.row(y + kPad);
    uint8_t* out = image.row(y);
    // Window of column x: padded columns x + 5 .. x + 13.
    int64_t window[3] = {0, 0, 0};
    // The window starts on padded columns 5..13 and slides one pixel per x, so it holds the 9 x 9
    // channel sums around the centre pixel.
    for (int px = kPad - 4; px <= kPad + 4; ++px)
      for (int ch = 0; ch < 3; ++ch) window[ch] += columns[3 * px + ch];
    for (int x = 0; x < width; ++x) {
      if (x > 0)
        for (int ch = 0; ch < 3; ++ch)
          window[ch] += columns[3 * (x + kPad + 4) + ch] - columns[3 * (x + kPad - 5) + ch];
      const uint8_t* c = centreRow + 3 * (x + kPad);
      int64_t threshold = 0;
      // (window - centre) / 20 is about four times the local mean; for uniform grey 120 with means
      // 120 and darkenLighten 192 each channel gives (120 + 480) / 6 = 100, and the sum 360 beats
      // the threshold 300, so the pixel turns white.
      for (int ch = 0; ch < 3; ++ch)
        threshold += (means[ch] + (window[ch] - c[ch]) / 20 + 192 - p.darkenLighten) / 6;
      const uint8_t value = int64_t{c[0]} + c[1] + c[2] > threshold ? 255 : 0;
      uint8_t* o = out + 3 * x;
      o[0] = o[1] = o[2] = value;
    }
  }

  std::vector<int32_t> response(3 * static_cast<size_t>(width), 0);
  // Kernel ink needs the three channel responses to sum below 5 * detail - 75; detail 15 gives 0,
  // and a flat area of level 100 sums 600, so it is never inked.
  const int inkBelow = 5 * p.detail - 75;
  for (int y = 2; y <= height - 3; ++y) {
    InkKernelRow(softened, y, response.data());
    uint8_t* out = image.row(y);
    for (int x = 2; x <= width - 3; ++x) {
      const int32_t* s = response.data() + 3 * x;
      if (s[0] + s[1] + s[2] < inkBelow) std::memset(out + 3 * x, 0, 3);
    }
  }
  ctx.BusyCursor(false);
}

namespace {

// Green and blue take the red of every pixel.
void CopyRedToAll(Bitmap& image) {
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* r = image.row(y);
    for (int x = 0; x < image.width(); ++x) r[3 * x] = r[3 * x + 1] = r[3 * x + 2];
  }
}

// The vote covers a 7 x 7 window, kReach pixels to each side of the centre.
constexpr int kDiamond = 7;  // side of the vote window
constexpr int kReach = 3;
constexpr int kLargestPasses = 11;
// A pass with at most this many flips ends the cleaning.
constexpr int kFewChanges = 19;

}  // namespace

int CleanInk(Bitmap& image, const StyleParams& params, RunContext& ctx) {
  const ThresholdInkSettings p = ViewOf<ThresholdInkSettings>(params);
  // With no simplification the step only marks its phase finished and returns zero passes.
  if (p.simplification == 0 || ctx.StopRequested) {
    ctx.Progress(101, 100, 2, 2);
    return 0;
  }
  MakeBgr24(image);
  const int width = image.width(), height = image.height();
  if (!ctx.isPreview()) ctx.Progress(0, 10 * height, 2, 2);
  // The diamond weights sum to 175, so n lies in 0..44625: a white pixel turns black when the
  // weighted mean red is at most simplification, and a black one turns white when it is at least
  // 255 - simplification.
  const int64_t dark = 175 * int64_t{p.simplification};
  const int64_t light = 44625 - 175 * int64_t{p.simplification};

  // n = sum of (7 - |dx| - |dy|) * red over the 7 x 7 window. Since
  // 2 (7 - |dx| - |dy|) = u(dx) + u(dy) with u(d) = 7 - 2|d|, 2n is the column-box of the
  // u-weighted row sums plus the u-weighted column sum of the row boxes.
  constexpr int kU[kDiamond] = {1, 3, 5, 7, 5, 3, 1};
  const int cw = width + 2 * kReach, ch = height + 2 * kReach;
  // The canvas is padded by three pixels of 255, so votes treat everything outside the picture as
  // white.
  std::vector<uint8_t> canvas(static_cast<size_t>(cw) * ch, 255);
  // Row sums of the seven canvas rows under the window, in a ring of seven slots.
  std::vector<int32_t> boxes(kDiamond * static_cast<size_t>(width));
  std::vector<int32_t> weighted(kDiamond * static_cast<size_t>(width));
  std::vector<int32_t> twice(width);
  // For canvas row cy, the plain and u-weighted sums over columns x .. x + 6 go to ring slot cy
  // mod 7, overwriting the row that left the window.
  auto enterRow = [&](int cy) {
    const uint8_t* c = canvas.data() + static_cast<size_t>(cy) * cw;
    int32_t* box = boxes.data() + static_cast<size_t>(cy % kDiamond) * width;
    int32_t* weight = weighted.data() + static_cast<size_t>(cy % kDiamond) * width;
    for (int x = 0; x < width; ++x) {
      int32_t b = 0, w = 0;
      for (int k = 0; k < kDiamond; ++k) {
        b += c[x + k];
        w += kU[k] * c[x + k];
      }
      box[x] = b;
      weight[x] = w;
    }
  };
  int passes = 0;
  for (int j = 0; j < kLargestPasses; ++j) {
    for (int y = 0; y < height; ++y) {
      const uint8_t* r = image.row(y);
      // Each pass copies the current red channel into the canvas, so votes use the values from the
      // start of the pass and not flips made during it.
      uint8_t* c = canvas.data() + static_cast<size_t>(y + kReach) * cw + kReach;
      for (int x = 0; x < width; ++x) c[x] = r[3 * x + 2];
    }
    // Canvas rows 0..5 are primed; image row y then adds canvas row y + 6, completing rows y .. y
    // + 6.
    for (int cy = 0; cy < kDiamond - 1; ++cy) enterRow(cy);
    int changes = 0;
    for (int y = 0; y < height; ++y) {
      if (y % 50 == 0) {
        if (ctx.Processing) {
          ctx.Progress(height * j + y, 10 * height, 2, 2);
          ctx.pump();
        }
        if (ctx.StopRequested) {
          // The red channel alone holds the passes' changes; the partial result stays grey.
          CopyRedToAll(image);
          ctx.Progress(101, 100, 2, 2);
          return passes;
        }
      }
      enterRow(y + kDiamond - 1);
      std::fill(twice.begin(), twice.end(), 0);
      // Slot (y + k) mod 7 holds canvas row y + k, so kU[k] weights the window's k-th row and
      // twice holds 2n.
      for (int k = 0; k < kDiamond; ++k) {
        const int32_t* box = boxes.data() + static_cast<size_t>((y + k) % kDiamond) * width;
        const int32_t* weight = weighted.data() + static_cast<size_t>((y + k) % kDiamond) * width;
        for (int x = 0; x < width; ++x) twice[x] += weight[x] + kU[k] * box[x];
      }
      uint8_t* r = image.row(y);
      for (int x = 0; x < width; ++x) {
        const int64_t n = twice[x] / 2;
        uint8_t& red = r[3 * x + 2];
        // Only pure black or white pixels can flip; any other red value stays as it is.
        if (red == 255 && n <= dark) {
          red = 0;
          ++changes;
        } else if (red == 0 && n >= light) {
          red = 255;
          ++changes;
        }
      }
    }
    ++passes;
    if (changes <= kFewChanges) break;
  }
  CopyRedToAll(image);
  ctx.Progress(101, 100, 2, 2);
  // The count of completed passes, from 1 to 11 here.
  return passes;
}

}  // namespace velloria
