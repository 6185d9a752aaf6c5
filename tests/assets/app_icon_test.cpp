// The application icon: every theme size drawn from the one drawing, transparent around the
// easel, and the SVG carrying every shape.
#include "assets/app_icon.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velloria {
namespace {

TEST(AppIconTest, EverySizeIsSquareWithTransparentCornersAndAnOpaqueCanvas) {
  for (int size : kAppIconSizes) {
    const Bitmap icon = RenderAppIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    ASSERT_EQ(icon.format(), PixelFormat::Bgra32);
    EXPECT_EQ(icon.pixel(0, 0)[3], 0) << size;
    EXPECT_EQ(icon.pixel(size - 1, 0)[3], 0) << size;
    // The middle of the painted canvas.
    EXPECT_EQ(icon.pixel(size / 2, size * 3 / 8)[3], 255) << size;
  }
}

TEST(AppIconTest, HalfSizeIsTheLargeIconAveraged) {
  // Drawn at 512 px and averaged over 2 x 2 blocks, the icon matches the 256 px one: the sizes
  // are one drawing, not separate pictures.
  const Bitmap large = RenderAppIcon(512);
  const Bitmap small = RenderAppIcon(256);
  long total = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int average =
          (large.pixel(2 * x, 2 * y)[3] + large.pixel(2 * x + 1, 2 * y)[3] +
           large.pixel(2 * x, 2 * y + 1)[3] + large.pixel(2 * x + 1, 2 * y + 1)[3] + 2) /
          4;
      total += std::abs(average - small.pixel(x, y)[3]);
    }
  }
  EXPECT_LT(static_cast<double>(total) / (256 * 256), 0.5);
}

TEST(AppIconTest, SvgCarriesEveryShape) {
  const std::string svg = AppIconSvg();
  size_t paths = 0;
  for (size_t at = 0; (at = svg.find("<path ", at)) != std::string::npos; ++at) ++paths;
  EXPECT_EQ(paths, AppIconPicture().shapes.size());
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

}  // namespace
}  // namespace velloria
