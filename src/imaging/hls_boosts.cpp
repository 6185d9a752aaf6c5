// The colour operations built on the HLS model: EnhanceColours, BoostHlsColours,
// ColourizeFromSource.
//
// All three run per pixel on tables instead of the full conversion there and back, with
// the same result (see hls_detail.h): lightness and saturation depend only on the
// largest and smallest channel (a table over the pair), the hue only on which channel is
// which and on where the middle channel lies between the two; the operations change
// lightness and saturation and keep the hue; and back in RGB the largest channel comes
// out at level m2, the smallest at level m1 and the middle one in between, at the same
// position (this needs m2 >= m1, which fails only for ColourizeFromSource's lightness
// above 240; those pixels take the conversions).
// EnhanceColours and BoostHlsColours on 24-bit pictures run sixteen pixels at a time where
// the processor allows (hls_lanes.h); otherwise, and for ColourizeFromSource, the result
// of each colour is remembered on large pictures (ColourMemo), since a photograph repeats
// its colours many times. The tests compare all three operations with the conversions
// pixel by pixel, on both paths.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "imaging/colour_memo.h"
#include "imaging/colour_ops.h"
#include "imaging/hls_detail.h"
#include "imaging/hls_lanes.h"
#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

using namespace hls_model;

// Index of a distance pair (a, d) with a <= d <= 255.
inline int DistanceIndex(int a, int d) { return (a << 8) | d; }

// The lightness boost of EnhanceColours: L*((255 - L) div 50 + 100) div 100, capped.
int EnhancedLightness(int l) {
  return l > 10 ? std::min(l * ((255 - l) / 50 + 100) / 100, kHlsMax) : l;
}

// The saturation boost of EnhanceColours with strength f (percent, three fifths of it
// for greens and cyans).
int EnhancedSaturation(int s, int f) {
  if (s <= 5) return s;
  const double gain = (120 - std::abs(s - 120)) / 120.0 * f / 100 + 1;
  return static_cast<int>(std::min<int64_t>(Round(s * gain), kHlsMax));
}

// Whether EnhanceColours gives this hue three fifths of the boost (greens and cyans).
bool GreenOrCyanHue(int hue) { return hue > 80 && hue < 140; }

Rgb EnhancePixel(int red, int green, int blue, int percent) {
  Hls hls = RgbToHls(red, green, blue);
  hls.saturation =
      EnhancedSaturation(hls.saturation, GreenOrCyanHue(hls.hue) ? percent * 3 / 5 : percent);
  hls.lightness = EnhancedLightness(hls.lightness);
  return HlsToRgb(hls.hue, hls.lightness, hls.saturation);
}

int BoostedSaturation(int s) {
  return s > 10 ? std::min(s * ((255 - s) / 7 + 100) / 100, kHlsMax) : s;
}
int BoostedLightness(int l) {
  return l > 10 ? std::min(l * ((255 - l) / 28 + 100) / 100, kHlsMax) : l;
}

// A colour of the conversions as blue | green << 8 | red << 16, clamped.
inline uint32_t Packed(const Rgb& c) {
  return PackedColour(Clamp255(c.blue), Clamp255(c.green), Clamp255(c.red));
}

// destination pixel := fn(blue, green, red) for every pixel, remembered per colour in
// large pictures; the two pictures may be one. With kWithLevel the red byte of the
// destination pixel is passed too, as a fourth argument, and is part of the colour.
template <bool kWithLevel, typename ColourFn>
void MapColours(const Bitmap& source, Bitmap& destination, ColourFn fn) {
  const int bs = source.bytesPerPixel(), bd = destination.bytesPerPixel();
  const int width = source.width(), height = source.height();
  auto mapRows = [&](int y0, int y1, auto colourOf) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* s = source.row(y);
      uint8_t* d = destination.row(y);
      for (int x = 0; x < width; ++x, s += bs, d += bd) {
        const uint32_t key =
            PackedColour(s[0], s[1], s[2]) | (kWithLevel ? uint32_t{d[2]} << 24 : 0);
        const uint32_t out = colourOf(key);
        d[0] = static_cast<uint8_t>(out);
        d[1] = static_cast<uint8_t>(out >> 8);
        d[2] = static_cast<uint8_t>(out >> 16);
      }
    }
  };
  auto compute = [&fn](uint32_t key) {
    const int b = key & 255, g = (key >> 8) & 255, r = (key >> 16) & 255;
    if constexpr (kWithLevel)
      return fn(b, g, r, static_cast<int>(key >> 24));
    else
      return fn(b, g, r);
  };
  const bool remember = static_cast<size_t>(width) * height >= ColourMemo::kWorthFrom;
  // Every band remembers its own colours: the memo only saves work, it never changes a result.
  ParallelRows(height, [&](int y0, int y1) {
    if (!remember) {
      mapRows(y0, y1, compute);
      return;
    }
    ColourMemo memo;
    const ColourMemo::Lookup lookup = memo.lookup();
    mapRows(y0, y1, [lookup, &compute](uint32_t key) {
      return lookup.get(key, [&] { return compute(key); });
    });
  });
}

// --- Tables of the integer model (EnhanceColours, ColourizeFromSource) ---

struct IntegerModelTables {
  std::vector<uint8_t> saturation;           // RgbToHls saturation of the pair (mx, mn)
  std::array<uint8_t, 511> lightness{};      // enhanced lightness for mx + mn
  std::vector<uint8_t> position;             // where the middle channel lies: 0 at mn .. 40 at mx
  std::array<uint8_t, kHlsMax + 1> level{};  // HueToRgb's (v*255 + 120) div 240
  std::array<uint8_t, kHlsMax + 1> grey{};   // HlsToRgb of a grey: L*255 div 240

  IntegerModelTables() : saturation(kPairs), position(256 * 256) {
    for (int mx = 0; mx < 256; ++mx)
      for (int mn = 0; mn <= mx; ++mn)
        saturation[PairIndex(mx, mn)] = static_cast<uint8_t>(RgbToHls(mx, mn, mn).saturation);
    for (int sum = 0; sum <= 510; ++sum)
      lightness[sum] = static_cast<uint8_t>(
          EnhancedLightness(RgbToHls(sum - sum / 2, sum / 2, sum / 2).lightness));
    for (int d = 1; d < 256; ++d)
      for (int a = 0; a <= d; ++a)
        position[DistanceIndex(a, d)] = static_cast<uint8_t>(EnhancePosition(a, d));
    for (int v = 0; v <= kHlsMax; ++v) {
      level[v] = static_cast<uint8_t>(ChannelLevel(v));
      grey[v] = static_cast<uint8_t>(v * kRgbMax / kHlsMax);
    }
  }
};

const IntegerModelTables& IntegerTables() {
  static const IntegerModelTables tables;
  return tables;
}

// The EnhanceColours entries (hls_detail.h) for one strength, given the boosted
// saturation of every saturation for the other hues [0] and for greens and cyans [1].
std::unique_ptr<uint32_t[]> EnhanceEntries(
    const std::array<std::array<int, kHlsMax + 1>, 2>& boosted) {
  const IntegerModelTables& t = IntegerTables();
  // Slots from kPairs to kGreenEntries are never read.
  auto entries = std::make_unique_for_overwrite<uint32_t[]>(kPairs + kGreenEntries);
  for (int mx = 0; mx < 256; ++mx)
    for (int mn = 0; mn <= mx; ++mn) {
      const int l = t.lightness[mx + mn];
      for (int green = 0; green < 2; ++green) {
        uint32_t& e = entries[PairIndex(mx, mn) + green * kGreenEntries];
        const int sat = mx == mn ? 0 : boosted[green][t.saturation[PairIndex(mx, mn)]];
        if (sat == 0) {  // greys, and colours whose saturation went to 0: a grey level
          e = EnhanceEntry(t.grey[l], t.grey[l], 0, 0);
          continue;
        }
        const int m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                        : l + sat - (l * sat + kHlsMax / 2) / kHlsMax;
        const int m1 = 2 * l - m2;
        e = EnhanceEntry(t.level[m2], t.level[m1], m1, m2 - m1);
      }
    }
  return entries;
}

// The EnhanceColours entries for `percent`, kept for the next call: a strength is
// usually applied to several pictures in a row (previews, then the full picture), and
// making the entries costs more than mapping a preview.
std::shared_ptr<const uint32_t[]> EnhanceEntriesFor(
    int percent, const std::array<std::array<int, kHlsMax + 1>, 2>& boosted) {
  static std::mutex mutex;
  static int lastPercent = 0;
  static std::shared_ptr<const uint32_t[]> last;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!last || lastPercent != percent) {
    last = EnhanceEntries(boosted);
    lastPercent = percent;
  }
  return last;
}

// EnhanceColours of single pixels from the entries.
struct EnhancedColour {
  const uint32_t* entries;
  const uint8_t* positions;  // IntegerModelTables::position

  uint32_t operator()(int b, int g, int r) const {
    const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    const int mid = r + g + b - mx - mn;
    const int k = positions[DistanceIndex(mx - mid, mx - mn)];
    const uint32_t e = entries[PairIndex(mx, mn) + (GreenOrCyan(b, g, r, k) ? kGreenEntries : 0)];
    const int top = e & 255, bottom = (e >> 8) & 255, m1 = (e >> 16) & 255, spread = e >> 24;
    // Spread 0: every channel at one level (a grey, or a colour that lost its saturation).
    const int middle = spread > 0 ? ChannelLevel(m1 + (spread * k + kSixth / 2) / kSixth) : top;
    return Ranked(b, g, r, mx, mn, top, bottom, middle);
  }
};

// --- Tables of the real-valued model (BoostHlsColours) ---

// Where the middle channel lies for the real-valued hue: Round(40*(mid - mn)/d).
std::vector<uint8_t> RealPositions() {
  std::vector<uint8_t> position(256 * 256);
  for (int d = 1; d < 256; ++d)
    for (int a = 0; a <= d; ++a)
      position[DistanceIndex(a, d)] = static_cast<uint8_t>(DivRoundEven(kSixth * a, d));
  return position;
}

// BoostHlsColours of single pixels from the entries.
struct BoostedColour {
  const uint32_t* entries;
  const uint8_t* positions;  // RealPositions()

  uint32_t operator()(int b, int g, int r) const {
    const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    const int mid = r + g + b - mx - mn;
    const int k = positions[DistanceIndex(mid - mn, mx - mn)];
    const uint32_t e = entries[PairIndex(mx, mn)];
    const int top = e & 255, bottom = (e >> 8) & 255, l = (e >> 16) & 255, s = e >> 24;
    const int m2 = RealM2(l, s), m1 = 2 * kHlsMax * l - m2;
    const int middle = RealChannel(static_cast<uint32_t>(m1 * kSixth + (m2 - m1) * k));
    return Ranked(b, g, r, mx, mn, top, bottom, middle);
  }
};

std::vector<uint32_t> BoostEntries() {
  std::vector<uint32_t> entries(kPairs);
  for (int mx = 0; mx < 256; ++mx)
    for (int mn = 0; mn <= mx; ++mn) {
      const Hls hls = RgbToHlsReal(mx, mn, mn);
      const int l = BoostedLightness(hls.lightness), s = BoostedSaturation(hls.saturation);
      const Rgb red = HlsToRgbReal(0, l, s);  // pure red hue: red at m2, blue at m1
      entries[PairIndex(mx, mn)] = BoostEntry(red.red, red.blue, l, s);
    }
  return entries;
}

// destination := colourOf(b, g, r) for every pixel: sixteen pixels at a time through
// rowKernel where it can run, else pixel by pixel.
template <typename RowKernel, typename ColourFn>
void MapThroughEntries(const Bitmap& source, Bitmap& destination, RowKernel rowKernel,
                       ColourFn colourOf) {
  if (source.bytesPerPixel() == 3 && destination.bytesPerPixel() == 3 && hls_lanes::Available()) {
    ParallelRows(source.height(), [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        rowKernel(source.row(y), destination.row(y), source.width(), colourOf.entries);
    });
    return;
  }
  MapColours<false>(source, destination, colourOf);
}

}  // namespace

void EnhanceColours(const Bitmap& source, Bitmap& destination, int percent) {
  if (!source.sameSize(destination)) return;
  // The saturation boost for each saturation, for the other hues and for greens/cyans.
  std::array<std::array<int, kHlsMax + 1>, 2> boosted;
  bool tableFits = true;
  for (int s = 0; s <= kHlsMax; ++s) {
    boosted[0][s] = EnhancedSaturation(s, percent);
    boosted[1][s] = EnhancedSaturation(s, percent * 3 / 5);
    tableFits = tableFits && boosted[0][s] >= 0 && boosted[1][s] >= 0;
  }
  if (!tableFits) {
    // A strength below -100 makes saturations negative, outside what the tables cover.
    MapColours<false>(source, destination, [percent](int b, int g, int r) {
      return Packed(EnhancePixel(r, g, b, percent));
    });
    return;
  }
  const std::shared_ptr<const uint32_t[]> entries = EnhanceEntriesFor(percent, boosted);
  MapThroughEntries(source, destination, hls_lanes::EnhanceRow,
                    EnhancedColour{entries.get(), IntegerTables().position.data()});
}

// The real-valued conversion rather than RgbToHls/HlsToRgb: it truncates lightness and
// saturation and rounds the hue, which the integer model does differently.
void BoostHlsColours(const Bitmap& source, Bitmap& destination) {
  if (!source.sameSize(destination)) return;
  static const std::vector<uint32_t> entries = BoostEntries();
  static const std::vector<uint8_t> positions = RealPositions();
  MapThroughEntries(source, destination, hls_lanes::BoostRow,
                    BoostedColour{entries.data(), positions.data()});
}

void ColourizeFromSource(const Bitmap& colour, Bitmap& drawing) {
  if (!colour.sameSize(drawing)) return;
  drawing.setFormat(PixelFormat::Bgr24);
  const IntegerModelTables& t = IntegerTables();
  // g runs to 255 on the 240 scale; the levels then go above 255 and are capped.
  auto level = [](int v) { return std::min((v * kRgbMax + kHlsMax / 2) / kHlsMax, kRgbMax); };
  // The drawing is grey: its red is the lightness.
  MapColours<true>(colour, drawing, [&](int b, int g, int r, int lightness) {
    const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    const int sat = mx == mn ? 0 : t.saturation[PairIndex(mx, mn)] * (255 - lightness) / 255;
    if (sat == 0) {
      const int grey = std::min(lightness * kRgbMax / kHlsMax, kRgbMax);
      return PackedColour(grey, grey, grey);
    }
    const int m2 = lightness <= kHlsMax / 2
                       ? (lightness * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                       : lightness + sat - (lightness * sat + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * lightness - m2;
    if (m2 < m1) {  // only above lightness 240, where the ranking of the levels turns over
      const Hls hls = RgbToHls(r, g, b);
      return Packed(HlsToRgb(hls.hue, lightness, hls.saturation * (255 - lightness) / 255));
    }
    const int k = t.position[DistanceIndex(mx - (r + g + b - mx - mn), mx - mn)];
    return Ranked(b, g, r, mx, mn, level(m2), level(m1),
                  level(m1 + ((m2 - m1) * k + kSixth / 2) / kSixth));
  });
}

}  // namespace velloria
