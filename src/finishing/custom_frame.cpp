/*
 * Frames a drawing with a picture that has a transparent opening: it finds that opening, checks
 * and loads the user's PNG, picks the program's own frame for the source's shape, and lays the
 * resized picture over the drawing. AutofitOpening walks outward from the middle to the first
 * opaque pixel. FindTransparentOpening falls back to the whole picture when that opening is
 * smaller than kSmallestOpening, and CheckCustomFramePicture uses the same walk to reject a
 * picture. AddCustomFrame scales the picture so the opening matches the drawing's size, puts the
 * drawing on black, then blends the picture over it by alpha.
 */
#include "finishing/custom_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "assets/repository.h"
#include "finishing/frame_messages.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"

namespace velloria {
namespace {

// Only the alpha values 254 and 255 count as opaque. Byte 3 is read only when the picture is not
// 24-bit, so every pixel of a 24-bit picture is opaque.
bool Opaque(const Bitmap& picture, int x, int y) {
  return picture.format() == PixelFormat::Bgr24 || picture.pixel(x, y)[3] > 253;
}

TransparentOpening WholePicture(const Bitmap& picture) {
  return {0, picture.width(), 0, picture.height()};
}

// A side whose guard fails keeps its field at 0. Example: a 400-wide picture transparent from
// column 100 to 299 on its middle row: the left walk starts at 190 and stops at 99, so left = 98;
// the right walk starts at 210 and stops at 300, so right = 301.
TransparentOpening AutofitOpening(const Bitmap& picture) {
  const int pw = picture.width();
  const int ph = picture.height();
  TransparentOpening o;
  // The guard keeps the starting column pw / 2 - 10 at 1 or more.
  if (pw / 2 > 10) {
    int x = pw / 2 - 10;
    while (x > 1 && !Opaque(picture, x, ph / 2)) --x;
    o.left = x - 1;
  }
  // The guard keeps the starting column at pw - 2 or less, inside the picture.
  if (pw / 2 + 10 <= pw - 2) {
    int x = pw / 2 + 10;
    while (x < pw - 2 && !Opaque(picture, x, ph / 2)) ++x;
    o.right = x + 1;
  }
  if (ph / 2 > 10) {
    int y = ph / 2 - 10;
    while (y > 1 && !Opaque(picture, pw / 2, y)) --y;
    o.top = y - 1;
  }
  if (ph / 2 + 10 <= ph - 2) {
    int y = ph / 2 + 10;
    while (y < ph - 2 && !Opaque(picture, pw / 2, y)) ++y;
    o.bottom = y + 1;
  }
  return o;
}

// Zeroed fields from a picture too small to walk give a difference of 0, so such an opening always
// fails here.
bool OpeningLargeEnough(const TransparentOpening& o) {
  return o.right - o.left >= kSmallestOpening && o.bottom - o.top >= kSmallestOpening;
}

// Reads byte 3 of 4-byte pixels, so it relies on the caller having checked for Bgra32 first.
bool HasTransparency(const Bitmap& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const uint8_t* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x)
      if (p[4 * x + 3] < 255) return true;
  }
  return false;
}

}  // namespace

TransparentOpening FindTransparentOpening(const Bitmap& picture, bool autofit) {
  if (!autofit) return WholePicture(picture);
  const TransparentOpening o = AutofitOpening(picture);
  // Falling back to the whole picture means the result is never smaller than kSmallestOpening
  // unless the picture itself is.
  return OpeningLargeEnough(o) ? o : WholePicture(picture);
}

std::string CheckCustomFramePicture(const Bitmap& picture) {
  // Because || short-circuits, HasTransparency only ever sees 32-bit pictures.
  if (picture.format() != PixelFormat::Bgra32 || !HasTransparency(picture))
    return N_(
        "The custom frame picture has no transparency: it needs a transparent opening for "
        "the drawing.");
  // This is the same walk FindTransparentOpening makes with Autofit, so a picture that passes here
  // keeps its own opening rather than falling back to the whole picture.
  if (!OpeningLargeEnough(AutofitOpening(picture)))
    return FillMessage(N_("The custom frame picture has no transparent opening in its middle: "
                          "the opening must be at least %1 x %1 pixels."),
                       {std::to_string(kSmallestOpening)});
  return {};
}

CustomFrameLoad LoadCustomFramePicture(const std::string& path) {
  // The checks run in order (PNG read, size limits, transparency and opening), and the first
  // failure returns an empty bitmap with a message naming the path.
  PictureResult read = ReadPngWithAlpha(path);
  if (!read.ok())
    return {{},
            FillMessage(N_("The custom frame \"%1\" cannot be read as a PNG picture: %2"),
                        {path, read.error})};
  if (!WithinPictureLimits(read.bitmap.width(), read.bitmap.height()))
    return {{},
            FillMessage(
                N_("The custom frame \"%1\" is %2 x %3 pixels; the largest the program "
                   "takes is %4 x %5."),
                {path, std::to_string(read.bitmap.width()), std::to_string(read.bitmap.height()),
                 std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)})};
  std::string problem = CheckCustomFramePicture(read.bitmap);
  if (!problem.empty()) return {{}, "\"" + path + "\": " + problem};
  return {std::move(read.bitmap), {}};
}

const Bitmap& DefaultCustomFrame(int sourceWidth, int sourceHeight) {
  // A zero height counts as square. Example: 1200 x 800 gives 1.5, landscape; 800 x 1200 gives
  // 0.67, portrait.
  const double ratio = sourceHeight > 0 ? static_cast<double>(sourceWidth) / sourceHeight : 1.0;
  if (ratio > 0.9 && ratio < 1.1)
    return RepositoryBitmap(RepositoryPicture::TransparentFrameSquare);
  if (ratio <= 0.9) return RepositoryBitmap(RepositoryPicture::TransparentFramePortrait);
  return RepositoryBitmap(RepositoryPicture::TransparentFrameLandscape);
}

std::string AddCustomFrame(Bitmap& drawing, const Bitmap& picture, bool autofit, int* drawingLeft,
                           int* drawingTop) {
  const TransparentOpening o = FindTransparentOpening(picture, autofit);
  // Example: a 600 x 400 drawing with the opening 100..400 across and 50..250 down gives e = f =
  // 2, so a 500 x 300 picture becomes 1000 x 600 with the drawing at (200, 100).
  const double e = static_cast<double>(drawing.width()) / (o.right - o.left);
  const double f = static_cast<double>(drawing.height()) / (o.bottom - o.top);
  const double width = std::nearbyint(picture.width() * e);
  const double height = std::nearbyint(picture.height() * f);
  // Written as a negated comparison so that a non-finite size also fails. The min with 1e9 keeps
  // the int conversion in range.
  if (!(width <= kMaxPictureWidth && height <= kMaxPictureHeight) || width < 1 || height < 1)
    return FramedTooLargeMessage(static_cast<int>(std::min(width, 1e9)),
                                 static_cast<int>(std::min(height, 1e9)));
  // The picture is resized by nearest pixel, D(X, Y) = P(X * Pw div W, Y * Ph div H), and laid
  // over the drawing on black in one pass, without a resized copy of it.
  Bitmap framed(static_cast<int>(width), static_cast<int>(height));
  const int left = static_cast<int>(std::nearbyint(o.left * e));
  const int top = static_cast<int>(std::nearbyint(o.top * f));
  const int bpp = drawing.bytesPerPixel();
  // Rows and columns are clipped on both sides to the framed picture. Pixels outside the drawing
  // stay black from the new bitmap.
  for (int y = std::max(0, -top); y < std::min(drawing.height(), framed.height() - top); ++y) {
    const uint8_t* in = drawing.row(y);
    uint8_t* out = framed.row(top + y);
    for (int x = std::max(0, -left); x < std::min(drawing.width(), framed.width() - left); ++x)
      std::memcpy(out + 3 * (left + x), in + bpp * x, 3);
  }
  // The source column is computed once per column rather than for every pixel. The 64-bit product
  // keeps x * picture width from overflowing. Example: a 500-wide picture on 1000 columns maps
  // column 999 to 499.
  std::vector<int> sourceColumn(framed.width());
  for (int x = 0; x < framed.width(); ++x)
    sourceColumn[x] = static_cast<int>(static_cast<int64_t>(x) * picture.width() / framed.width());
  const bool picture32 = picture.format() == PixelFormat::Bgra32;
  const int pbpp = picture.bytesPerPixel();
  for (int y = 0; y < framed.height(); ++y) {
    const uint8_t* over =
        picture.row(static_cast<int>(static_cast<int64_t>(y) * picture.height() / framed.height()));
    uint8_t* out = framed.row(y);
    for (int x = 0; x < framed.width(); ++x, out += 3) {
      const uint8_t* p = over + pbpp * sourceColumn[x];
      // A 24-bit picture is treated as fully opaque and covers the drawing everywhere.
      const int a = picture32 ? p[3] : 255;
      if (a == 0) continue;
      if (a == 255) {
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        continue;
      }
      // The blend is rounded. Example: picture byte 200 over drawing byte 100 at a = 128 gives
      // (25600 + 12700 + 127) / 255 = 150.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>((p[c] * a + out[c] * (255 - a) + 127) / 255);
    }
  }
  // The drawing is replaced only here. The size refusal above returns before the drawing has been
  // touched.
  drawing = std::move(framed);
  // Either out-pointer may be null.
  if (drawingLeft != nullptr) *drawingLeft = left;
  if (drawingTop != nullptr) *drawingTop = top;
  return {};
}

}  // namespace velloria
