/*
 * Fits the drawing into a realistic or colourable frame picture. The picture is turned to match
 * the drawing's orientation, its light opening is found along the middle row and column, and it is
 * scaled so that the opening matches the drawing's size. It is then tinted if asked, stretched
 * bilinearly, and the drawing is copied into the opening. The scales are fixed-point in kScaleUnit
 * steps, so the frame size and the drawing's position use the same ratios.
 */
#include "finishing/picture_frame.h"

#include <algorithm>
#include <cstring>

#include "assets/repository.h"
#include "finishing/frame_messages.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

namespace velloria {
namespace {

// Picture number n selects entry n - 1.
constexpr RepositoryPicture kRealisticPictures[kRealisticPictureCount] = {
    RepositoryPicture::Frame1,  RepositoryPicture::Frame2,  RepositoryPicture::Frame3,
    RepositoryPicture::Frame4,  RepositoryPicture::Frame5,  RepositoryPicture::Frame6,
    RepositoryPicture::Frame7,  RepositoryPicture::Frame10, RepositoryPicture::Frame11,
    RepositoryPicture::Frame12, RepositoryPicture::Frame13, RepositoryPicture::Frame14};
constexpr RepositoryPicture kColourablePictures[kColourablePictureCount] = {
    RepositoryPicture::Frame1, RepositoryPicture::Frame2, RepositoryPicture::Frame8,
    RepositoryPicture::Frame6, RepositoryPicture::Frame7};

constexpr ColourValue kLightAbove = 0xD2EFFF;

// A pixel counts as light when its colour value, compared as a whole number, is above kLightAbove.
bool Light(const Bitmap& frame, int x, int y) { return frame.colourAt(x, y) > kLightAbove; }

constexpr int64_t kScaleUnit = 20000;

}  // namespace

const Bitmap& FramePictureFor(FrameKind kind, int number) {
  if (kind == FrameKind::Coloured) {
    // A number out of range falls back to the first picture of the table.
    if (number < 1 || number > kColourablePictureCount) number = 1;
    return RepositoryBitmap(kColourablePictures[number - 1]);
  }
  if (number < 1 || number > kRealisticPictureCount) number = 1;
  return RepositoryBitmap(kRealisticPictures[number - 1]);
}

LightOpening FindLightOpening(const Bitmap& frame) {
  const int fw = frame.width();
  const int fh = frame.height();
  LightOpening o;
  // Each walk starts a quarter of the way in and moves outward while the pixels are light. It
  // records the last light position, and leaves 0 when the starting pixel is not light. Right and
  // bottom are kept as distances from the far edge. Example: fw = 400, light from 300 to 350 gives
  // right = 400 - 350 - 3 = 47.
  for (int x = fw / 4; x > 0 && Light(frame, x, fh / 2); --x) o.left = x;
  for (int x = fw - fw / 4; x < fw - 1 && Light(frame, x, fh / 2); ++x) o.right = fw - x - 3;
  for (int y = fh / 4; y > 0 && Light(frame, fw / 2, y); --y) o.top = y;
  for (int y = fh - fh / 4; y < fh - 1 && Light(frame, fw / 2, y); ++y) o.bottom = fh - y - 3;
  return o;
}

FramePictureFit FitIntoOpening(int drawingWidth, int drawingHeight, int frameWidth, int frameHeight,
                               const LightOpening& opening) {
  // Example: a 900-wide drawing and a 400-wide frame with left = right = 50 give scaleX = 900 *
  // 20000 / 300 = 60000, a width of 1200 and drawingLeft = 150. The int64 kScaleUnit keeps the
  // product from overflowing.
  const int64_t scaleX = drawingWidth * kScaleUnit / (frameWidth - opening.left - opening.right);
  const int64_t scaleY = drawingHeight * kScaleUnit / (frameHeight - opening.top - opening.bottom);
  FramePictureFit fit;
  fit.width = static_cast<int>(frameWidth * scaleX / kScaleUnit);
  fit.height = static_cast<int>(frameHeight * scaleY / kScaleUnit - 1);
  fit.drawingLeft = static_cast<int>(opening.left * scaleX / kScaleUnit);
  fit.drawingTop = static_cast<int>(opening.top * scaleY / kScaleUnit);
  return fit;
}

void TintPicture(Bitmap& picture, const FrameTint& tint) {
  // The order blue, green, red follows the BGR byte layout. Each table clamps, so 250 with a tint
  // of +10 gives 255.
  const int add[3] = {tint.blue, tint.green, tint.red};
  uint8_t table[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v)
      table[c][v] = static_cast<uint8_t>(std::clamp(v + add[c], 0, 255));
  const int bpp = picture.bytesPerPixel();
  for (int y = 0; y < picture.height(); ++y) {
    uint8_t* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, p += bpp)
      for (int c = 0; c < 3; ++c) p[c] = table[c][p[c]];
  }
}

std::string FitIntoFramePicture(Bitmap& drawing, const Bitmap& frame, const FrameTint* tint) {
  Bitmap f = frame;
  f.setFormat(PixelFormat::Bgr24);
  // A portrait drawing turns a landscape frame. The work is done on a copy, so the repository
  // picture stays as it is.
  if (drawing.width() < drawing.height() && f.height() < f.width()) Rotate90(f, 90);
  const FramePictureFit fit =
      FitIntoOpening(drawing.width(), drawing.height(), f.width(), f.height(), FindLightOpening(f));
  // The size is checked before the tint and the stretch, so a refusal costs no large picture.
  if (!WithinPictureLimits(fit.width, fit.height))
    return FramedTooLargeMessage(fit.width, fit.height);
  if (tint != nullptr) TintPicture(f, *tint);
  Bitmap framed(fit.width, fit.height);
  BilinearStretch(f, framed);
  // Columns and rows are clipped to the stretched frame. A negative column count copies nothing.
  const int columns = std::min(drawing.width(), framed.width() - fit.drawingLeft);
  const int bpp = drawing.bytesPerPixel();
  for (int y = 0; y < std::min(drawing.height(), framed.height() - fit.drawingTop); ++y) {
    const uint8_t* in = drawing.row(y);
    uint8_t* out = framed.row(fit.drawingTop + y) + 3 * fit.drawingLeft;
    if (bpp == 3)
      std::memcpy(out, in, 3 * static_cast<size_t>(std::max(0, columns)));
    else
      for (int x = 0; x < columns; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
  }
  drawing = std::move(framed);
  return {};
}

}  // namespace velloria
