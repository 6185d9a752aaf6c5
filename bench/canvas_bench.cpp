// Canvas drawing on the 12 MP picture: many small shapes as the styles draw them, a
// full-picture flood fill, nested wide ellipse rings and whole-picture copies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_pictures.h"
#include "imaging/canvas.h"
#include "imaging/random.h"

namespace {

using namespace velloria;

VELLORIA_COPY_BASELINE();

// A working copy of the 12 MP picture, made outside the timed loops.
Bitmap Photo() { return bench::Photo12MP(); }

ColourValue RandomColour(RandomGenerator& rng) {
  return RgbColour(rng.Random(256), rng.Random(256), rng.Random(256));
}

// 10,000 width-1 strokes up to 64 pixels long in random directions.
void BM_Lines(benchmark::State& state) {
  Bitmap picture = Photo();
  Canvas canvas(picture);
  RandomGenerator rng(1);
  std::vector<PixelPoint> ends;
  for (int k = 0; k < 10000; ++k) {
    const int x = rng.Random(4000), y = rng.Random(3000);
    ends.push_back({x, y});
    ends.push_back({x + rng.Random(129) - 64, y + rng.Random(129) - 64});
  }
  for (auto _ : state) {
    for (size_t k = 0; k < ends.size(); k += 2) {
      canvas.moveTo(ends[k].x, ends[k].y);
      canvas.lineTo(ends[k + 1].x, ends[k + 1].y);
    }
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);

// 10,000 outlined and filled circles of diameter 2..40, as coloured circles draw them.
void BM_SmallEllipses(benchmark::State& state) {
  Bitmap picture = Photo();
  Canvas canvas(picture);
  RandomGenerator rng(2);
  std::vector<PixelRect> boxes;
  for (int k = 0; k < 10000; ++k) {
    const int x = rng.Random(4000), y = rng.Random(3000), r = 1 + rng.Random(20);
    boxes.push_back({x - r, y - r, x + r, y + r});
  }
  for (auto _ : state) {
    for (const PixelRect& b : boxes) canvas.ellipse(b);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_SmallEllipses)->Unit(benchmark::kMillisecond);

// 1,000 filled polygons with a pen outline: quadrilaterals up to 60 pixels (arg 4) or
// 150-sided blobs of radius up to 60 (arg 150).
void BM_Polygons(benchmark::State& state) {
  const int sides = static_cast<int>(state.range(0));
  Bitmap picture = Photo();
  Canvas canvas(picture);
  RandomGenerator rng(3);
  std::vector<std::vector<PixelPoint>> polygons;
  std::vector<ColourValue> colours;
  for (int k = 0; k < 1000; ++k) {
    const int cx = rng.Random(4000), cy = rng.Random(3000), r = 5 + rng.Random(56);
    std::vector<PixelPoint> points;
    for (int s = 0; s < sides; ++s) {
      const double a = 2 * M_PI * s / sides,
                   radius = sides == 4 ? r : r * (0.7 + 0.3 * std::sin(5 * a));
      points.push_back({cx + static_cast<int>(std::lround(radius * std::cos(a))),
                        cy + static_cast<int>(std::lround(radius * std::sin(a)))});
    }
    polygons.push_back(points);
    colours.push_back(RandomColour(rng));
  }
  for (auto _ : state) {
    for (size_t k = 0; k < polygons.size(); ++k) {
      canvas.pen.colour = canvas.brush.colour = colours[k];
      canvas.polygon(polygons[k]);
    }
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_Polygons)->Arg(4)->Arg(150)->Unit(benchmark::kMillisecond);

// Flood fill of the whole 12 MP picture (one colour), alternating two brush colours.
void BM_FloodFillWhole(benchmark::State& state) {
  Bitmap picture = Bitmap::Filled(4000, 3000, kWhite);
  Canvas canvas(picture);
  ColourValue current = kWhite, next = RgbColour(255, 127, 0);
  for (auto _ : state) {
    canvas.brush.colour = next;
    canvas.floodFill(2000, 1500, current);
    std::swap(current, next);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_FloodFillWhole)->Unit(benchmark::kMillisecond);

// The vignette's rings: 2,000 width-2 ellipse outlines growing past the picture.
void BM_VignetteRings(benchmark::State& state) {
  Bitmap picture = Bitmap::Filled(4000, 3000, kWhite);
  Canvas canvas(picture);
  canvas.pen.width = 2;
  canvas.brush.style = BrushStyle::Clear;
  const int m = 2000;
  for (auto _ : state) {
    for (int i = 0; i <= m; ++i) {
      const int a = std::max(((m - (16 * i) / 10) * 255) / m, 0);
      canvas.pen.colour = RgbColour(a, a, a);
      canvas.ellipse(-i, -i, 4000 + i, 3000 + i);
    }
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_VignetteRings)->Unit(benchmark::kMillisecond);

// Whole-picture copies: plain draw, half-size stretch, opacity blend, per-pixel alpha.
void BM_Draw(benchmark::State& state) {
  const Bitmap& source = bench::Photo12MP();
  Bitmap withAlpha = source;
  if (state.range(0) == 3) {
    withAlpha.setFormat(PixelFormat::Bgra32);
    for (int y = 0; y < withAlpha.height(); ++y)
      for (int x = 0; x < withAlpha.width(); ++x)
        withAlpha.pixel(x, y)[3] = static_cast<uint8_t>(x + y);
  }
  Bitmap picture = Bitmap::Filled(4000, 3000, kWhite);
  Canvas canvas(picture);
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        canvas.draw(0, 0, source);
        break;
      case 1:
        canvas.stretchDraw({0, 0, 2000, 1500}, source);
        break;
      case 2:
        canvas.drawBlended(0, 0, source, 100);
        break;
      case 3:
        canvas.drawWithAlpha(0, 0, withAlpha);
        break;
    }
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_Draw)
    ->ArgName("plain0_half1_blend2_alpha3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
