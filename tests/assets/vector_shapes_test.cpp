// The polygon renderer measured against coverage worked out by hand, and the SVG it writes.
#include "assets/vector_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloria {
namespace {

constexpr ColourValue kRed = RgbColour(255, 0, 0);
constexpr ColourValue kBlue = RgbColour(0, 0, 255);

VectorShape Box(double left, double top, double right, double bottom, ColourValue colour,
                int opacity = 255) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour, opacity};
}

int Alpha(const Bitmap& b, int x, int y) { return b.pixel(x, y)[3]; }

TEST(VectorShapesTest, EdgeCoverageGivesAlpha) {
  // In a 4-unit space drawn at 4 px, a box from x = 0.5 to 2 covers half of column 0 and all
  // of column 1. A box drawn at 8 px covers twice as many columns.
  const VectorPicture picture{4, {Box(0.5, 0, 2, 4, kRed)}};
  const Bitmap small = RenderVectorPicture(picture, 4);
  ASSERT_EQ(small.format(), PixelFormat::Bgra32);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(Alpha(small, 0, y), 128);  // 0.5 * 255 rounded
    EXPECT_EQ(Alpha(small, 1, y), 255);
    EXPECT_EQ(Alpha(small, 2, y), 0);
    EXPECT_EQ(Alpha(small, 3, y), 0);
    // Where there is any coverage, the colour is the shape's own, not darkened by the edge.
    EXPECT_EQ(small.colourAt(0, y), kRed);
  }
  const Bitmap large = RenderVectorPicture(picture, 8);
  EXPECT_EQ(Alpha(large, 0, 0), 0);
  EXPECT_EQ(Alpha(large, 1, 0), 255);
  EXPECT_EQ(Alpha(large, 3, 0), 255);
  EXPECT_EQ(Alpha(large, 4, 0), 0);
}

TEST(VectorShapesTest, DiagonalEdgeCoversHalfOfTheCrossedPixels) {
  // The triangle below the line x + y = 8: pixels with x + y <= 6 inside, x + y = 7 halved
  // by the diagonal, x + y >= 8 outside.
  const VectorPicture picture{8, {{{{0, 0}, {8, 0}, {0, 8}}, kBlue, 255}}};
  const Bitmap b = RenderVectorPicture(picture, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (x + y <= 6)
        EXPECT_EQ(Alpha(b, x, y), 255) << x << "," << y;
      else if (x + y >= 8)
        EXPECT_EQ(Alpha(b, x, y), 0) << x << "," << y;
      else
        EXPECT_NEAR(Alpha(b, x, y), 127.5, 255.0 / 16) << x << "," << y;
    }
  }
}

TEST(VectorShapesTest, LaterShapesPaintOverEarlierOnesAtTheirOpacity) {
  // Half-opaque blue over opaque red: blue * a + red * (1 - a), fully opaque; blue alone keeps
  // its colour and carries its opacity as alpha.
  const VectorPicture picture{2, {Box(0, 0, 1, 2, kRed), Box(0, 0, 2, 2, kBlue, 128)}};
  const Bitmap b = RenderVectorPicture(picture, 2);
  const double a = 128 / 255.0;
  EXPECT_EQ(Alpha(b, 0, 0), 255);
  EXPECT_EQ(RedOf(b.colourAt(0, 0)), std::lround(255 * (1 - a)));
  EXPECT_EQ(BlueOf(b.colourAt(0, 0)), std::lround(255 * a));
  EXPECT_EQ(Alpha(b, 1, 1), 128);
  EXPECT_EQ(b.colourAt(1, 1), kBlue);
}

TEST(VectorShapesTest, SelfCrossingOutlineFillsByNonZeroWinding) {
  // A five-pointed star drawn in one stroke: its centre is wound twice, so it is filled (an
  // even-odd fill, unlike SVG's default, would leave it empty).
  VectorShape star{{}, kRed, 255};
  for (int i = 0; i < 5; ++i) {
    const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.outline.push_back({50 + 48 * std::cos(angle), 50 + 48 * std::sin(angle)});
  }
  const Bitmap b = RenderVectorPicture({100, {star}}, 100);
  EXPECT_EQ(Alpha(b, 50, 50), 255);
  EXPECT_EQ(Alpha(b, 1, 1), 0);
}

TEST(VectorShapesTest, SvgHasOnePathPerShapeWithItsFill) {
  const VectorPicture picture{4, {Box(0.5, 0, 2, 4, kRed), Box(1, 1, 3, 3, kBlue, 51)}};
  const std::string svg = VectorPictureSvg(picture, "Test");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 4 4\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>Test</title>"), std::string::npos) << svg;
  EXPECT_NE(
      svg.find("<path d=\"M0.50 0.00 L2.00 0.00 L2.00 4.00 L0.50 4.00 Z\" fill=\"#ff0000\"/>"),
      std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path d=\"M1.00 1.00 L3.00 1.00 L3.00 3.00 L1.00 3.00 Z\" fill=\"#0000ff\" "
                     "fill-opacity=\"0.200\"/>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace velloria
