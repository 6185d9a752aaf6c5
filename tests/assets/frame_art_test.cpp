// The frame pictures: the form the frame step relies on (a white or transparent opening
// inside an opaque moulding no wider than a quarter of each side), and that they are shaded
// mouldings lit from the top left rather than flat bands.
#include "assets/frame_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/repository.h"

namespace velloria {
namespace {

const RepositoryPicture kPictureFrames[] = {
    RepositoryPicture::Frame1,  RepositoryPicture::Frame2,  RepositoryPicture::Frame3,
    RepositoryPicture::Frame4,  RepositoryPicture::Frame5,  RepositoryPicture::Frame6,
    RepositoryPicture::Frame7,  RepositoryPicture::Frame8,  RepositoryPicture::Frame10,
    RepositoryPicture::Frame11, RepositoryPicture::Frame12, RepositoryPicture::Frame13,
    RepositoryPicture::Frame14};

double Brightness(const Bitmap& b, int x, int y) {
  const uint8_t* p = b.pixel(x, y);
  return (p[0] + p[1] + p[2]) / 3.0;
}

// How wide the moulding is on the middle row: the first white pixel from the left.
int MouldingWidth(const Bitmap& b) {
  int x = 0;
  while (x < b.width() && b.colourAt(x, b.height() / 2) != kWhite) ++x;
  return x;
}

TEST(FrameArt, PictureFramesHaveAWhiteOpeningInsideADarkerMoulding) {
  for (RepositoryPicture id : kPictureFrames) {
    const Bitmap& frame = RepositoryBitmap(id);
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_GE(frame.width(), 799);
    EXPECT_LE(frame.width(), 2551);
    EXPECT_GE(frame.height(), 598);
    EXPECT_LE(frame.height(), 1945);
    const int m = MouldingWidth(frame);
    EXPECT_GT(m, 100);
    EXPECT_LT(m, frame.height() / 4);
    int light = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        const bool opening = x >= m && y >= m && x < frame.width() - m && y < frame.height() - m;
        if (opening)
          EXPECT_EQ(frame.colourAt(x, y), kWhite);
        else
          light += frame.colourAt(x, y) > 0xD2EFFF;
      }
    EXPECT_EQ(light, 0);  // no moulding pixel passes for the opening
  }
}

TEST(FrameArt, MouldingsAreShadedAndLitFromTheTopLeft) {
  for (RepositoryPicture id : kPictureFrames) {
    const Bitmap& frame = RepositoryBitmap(id);
    SCOPED_TRACE(static_cast<int>(id));
    // Across the moulding the brightness varies as a shaded profile does.
    const int m = MouldingWidth(frame);
    double lo = 255, hi = 0;
    for (int t = 0; t < m; ++t) {
      lo = std::min(lo, Brightness(frame, frame.width() / 2, t));
      hi = std::max(hi, Brightness(frame, frame.width() / 2, t));
    }
    EXPECT_GT(hi - lo, 40);
    // The outer edge rises from the wall: it faces the light on the top and left sides
    // and turns away from it on the bottom and right sides.
    double top = 0, bottom = 0, left = 0, right = 0;
    for (int i = frame.width() / 4; i < frame.width() * 3 / 4; ++i) {
      top += Brightness(frame, i, 2);
      bottom += Brightness(frame, i, frame.height() - 3);
    }
    for (int i = frame.height() / 4; i < frame.height() * 3 / 4; ++i) {
      left += Brightness(frame, 2, i);
      right += Brightness(frame, frame.width() - 3, i);
    }
    EXPECT_GT(top, bottom * 1.2);
    EXPECT_GT(left, right * 1.2);
  }
}

TEST(FrameArt, CornersAreMitred) {
  // Along the diagonal from a corner, the pixels just above it belong to the top side and
  // those just left of it to the left side; where two bands of different height meet, the
  // sides differ across the diagonal rather than along a straight horizontal or vertical cut.
  const Bitmap& frame = RepositoryBitmap(RepositoryPicture::Frame3);
  int differing = 0;
  for (int d = 5; d < 150; ++d)
    differing += std::abs(Brightness(frame, d + 2, d) - Brightness(frame, d, d + 2)) > 6;
  EXPECT_GT(differing, 40);
}

TEST(FrameArt, TransparentFramesAreOpaqueMouldingsAroundATransparentOpening) {
  struct Expected {
    RepositoryPicture id;
    int width, height;
  };
  for (const Expected& e : {Expected{RepositoryPicture::TransparentFramePortrait, 2100, 2500},
                            Expected{RepositoryPicture::TransparentFrameLandscape, 2439, 2024},
                            Expected{RepositoryPicture::TransparentFrameSquare, 2030, 2058}}) {
    const Bitmap& frame = RepositoryBitmap(e.id);
    ASSERT_EQ(frame.format(), PixelFormat::Bgra32);
    EXPECT_EQ(frame.width(), e.width);
    EXPECT_EQ(frame.height(), e.height);
    EXPECT_EQ(frame.pixel(frame.width() / 2, frame.height() / 2)[3], 0);
    EXPECT_EQ(frame.pixel(frame.width() / 5, frame.height() / 2)[3], 0);
    EXPECT_EQ(frame.pixel(3, frame.height() / 2)[3], 255);
    EXPECT_EQ(frame.pixel(frame.width() / 2, frame.height() - 4)[3], 255);
  }
}

TEST(FrameArt, PicturesAreTheSameOnEveryCall) {
  EXPECT_EQ(MakeFrameWalnut(), RepositoryBitmap(RepositoryPicture::Frame3));
}

}  // namespace
}  // namespace velloria
