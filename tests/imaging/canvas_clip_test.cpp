// Clipping: shapes far outside leave the picture alone, and no call with extreme
// coordinates writes past a row's last pixel (the row padding stays zero). Run under
// -DVELLORIA_SANITIZE=ON this also checks every access.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "canvas_test_util.h"
#include "imaging/random.h"

namespace velloria {
namespace {

using Draw = std::function<void(Canvas&)>;

// Every byte past width times bytes per pixel, up to the stride, must still be zero. For a 1-pixel
// Bgr24 row that is byte 3 alone.
bool PaddingIsZero(const Bitmap& b) {
  const size_t used = static_cast<size_t>(b.width()) * b.bytesPerPixel();
  for (int y = 0; y < b.height(); ++y)
    for (size_t k = used; k < b.stride(); ++k)
      if (b.row(y)[k] != 0) return false;
  return true;
}

// Pictures whose borders are easy to get wrong: 1x1, one row, one column, odd widths.
struct Size {
  int w, h;
  PixelFormat format;
};
const Size kSizes[] = {{1, 1, PixelFormat::Bgr24},  {5, 1, PixelFormat::Bgr24},
                       {1, 5, PixelFormat::Bgr24},  {3, 3, PixelFormat::Bgr24},
                       {7, 2, PixelFormat::Bgra32}, {2, 7, PixelFormat::Bgra32}};

TEST(CanvasClip, ShapesEntirelyOutsideLeaveThePictureAlone) {
  const Bitmap tile = Bitmap::Filled(4, 4, kBlack);
  // Each draw lies wholly outside the picture or just past an exclusive edge, whatever the
  // picture's size.
  const Draw draws[] = {
      [](Canvas& c) {
        c.moveTo(-10, -10);
        c.lineTo(-10, 1000);
      },
      [](Canvas& c) {
        c.moveTo(INT_MIN, -1);
        c.lineTo(INT_MAX, -1);
      },
      [](Canvas& c) {
        // A width-9 pen reaches 4.5 pixels from x = -20, which is still far left of column 0.
        c.pen.width = 9;
        c.moveTo(-20, -20);
        c.lineTo(-20, 20);
      },
      [](Canvas& c) {
        c.pen.width = 3;
        c.moveTo(INT_MIN, INT_MAX);
        c.lineTo(INT_MAX, INT_MAX);
      },
      [](Canvas& c) { c.rectangle(-100, -100, 0, 100); },
      [](Canvas& c) {
        // The bottom edge 0 is exclusive, so row 0 is not filled.
        c.fillRect({INT_MIN, INT_MIN, INT_MAX, 0});
      },
      [](Canvas& c) { c.ellipse(-50, -50, -1, 50); },
      [](Canvas& c) { c.ellipse(INT_MIN, INT_MIN, INT_MAX, -1); },
      [](Canvas& c) {
        // Every corner has y = -1 or less, so neither the fill nor the width-1 outline reaches row
        // 0.
        c.polygon(std::vector<PixelPoint>{{INT_MIN, -1}, {INT_MAX, -1}, {0, INT_MIN}});
      },
      [](Canvas& c) { c.floodFill(-1, 0, kWhite); },
      [&](Canvas& c) { c.draw(-4, 0, tile); },
      [&](Canvas& c) { c.drawWithAlpha(INT_MAX, INT_MAX, tile); },
      [&](Canvas& c) {
        c.copyRect({0, -9, 4, 0}, tile, {0, 0, 4, 4});
      },
      [&](Canvas& c) {
        // The source rectangle lies wholly right of the 4-wide tile, so there is no source pixel
        // to copy.
        c.copyRect({0, 0, 40, 40}, tile, {4, 0, 8, 4});
      },
  };
  for (const Size& s : kSizes) {
    int k = 0;
    for (const Draw& draw : draws) {
      // Each draw starts from a fresh copy of the blank picture, so one draw's output cannot hide
      // another's.
      const Bitmap blank = Bitmap::Filled(s.w, s.h, kWhite, s.format);
      Bitmap b = blank;
      Canvas c(b);
      draw(c);
      EXPECT_EQ(b, blank) << s.w << "x" << s.h << " draw " << k;
      ++k;
    }
  }
}

TEST(CanvasClip, RandomExtremeCallsStayInsideTheRows) {
  RandomGenerator rng(5);
  // The coordinates mix small values around the picture, values within three of INT_MAX or
  // INT_MIN, values up to a million either way, and values in the hundreds.
  auto coordinate = [&]() {
    switch (rng.Random(4)) {
      case 0:
        return rng.Random(12) - 3;
      case 1:
        return rng.Random(2) ? INT_MAX - rng.Random(3) : INT_MIN + rng.Random(3);
      case 2:
        return rng.Random(2000001) - 1000000;
      default:
        return rng.Random(200) - 100;
    }
  };
  const Bitmap tile32 = Bitmap::Filled(3, 2, RgbColour(9, 9, 9), PixelFormat::Bgra32);
  for (const Size& s : kSizes) {
    Bitmap b = Bitmap::Filled(s.w, s.h, kWhite, s.format);
    Canvas c(b);
    for (int k = 0; k < 400; ++k) {
      c.pen.width = 1 + rng.Random(6);
      c.pen.style = static_cast<PenStyle>(rng.Random(3));
      c.brush.style = static_cast<BrushStyle>(rng.Random(2));
      c.pen.colour = RgbColour(rng.Random(256), 0, 0);
      c.brush.colour = RgbColour(0, rng.Random(256), 0);
      const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
      switch (rng.Random(9)) {
        case 0:
          c.moveTo(x1, y1);
          c.lineTo(x2, y2);
          break;
        case 1:
          c.rectangle(x1, y1, x2, y2);
          break;
        case 2:
          c.ellipse(x1, y1, x2, y2);
          break;
        case 3:
          c.polygon(std::vector<PixelPoint>{{x1, y1}, {x2, y2}, {coordinate(), coordinate()}});
          break;
        case 4:
          // The start may fall one pixel beyond any border. The surface colour is read from pixel
          // (0, 0).
          c.floodFill(rng.Random(s.w + 2) - 1, rng.Random(s.h + 2) - 1, c.pixel(0, 0));
          break;
        case 5:
          c.copyRect({x1, y1, x2, y2}, tile32,
                     {coordinate(), coordinate(), coordinate(), coordinate()});
          break;
        case 6:
          // The remainder keeps offsets between -7 and 7, so the tile often overlaps the picture,
          // including from negative positions.
          c.drawBlended(x1 % 8, y1 % 8, tile32, rng.Random(256));
          break;
        case 7:
          // Draws the picture onto itself at a random offset.
          c.drawWithAlpha(x1, y1, b, rng.Random(256));
          break;
        default:
          c.frameRect({x1, y1, x2, y2});
          break;
      }
    }
    // Only the row padding is checked here, not the pixels drawn.
    EXPECT_TRUE(PaddingIsZero(b)) << s.w << "x" << s.h;
  }
}

}  // namespace
}  // namespace velloria
