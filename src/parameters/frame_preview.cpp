/*
 * Builds the frames window's preview without touching any widget. MakeFramePreviewSource cuts the
 * source once into a full-size top-left corner and a reduced copy. ComputeFramePreview then picks
 * one of the two by kind, adjusts the options with FramePreviewOptions, and runs the real frame
 * step on a copy of that piece. It draws the result onto a square picture with a black border; a
 * refused frame leaves the plain background and an error text.
 */
#include "parameters/frame_preview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "finishing/frame_step.h"
#include "i18n/qt_text.h"
#include "imaging/resample.h"
#include "ui/qt_pictures.h"

namespace velloria {
namespace {

// Behind the framed picture where it does not fill the preview.
const QColor kPreviewBackground{128, 128, 128};

// What the preview frames when there is no source yet.
Bitmap StandInSource() {
  // 300 x 225, already at the reduced size, so it is used with scale 1.
  return Bitmap::Filled(kFramePreviewReducedSide, kFramePreviewReducedSide * 3 / 4,
                        RgbColour(200, 200, 200));
}

// Colour values above this (0x00BBGGRR read as a number) are light: the triptych is shown
// on grey then, and on white for darker fill colours.
constexpr ColourValue kLightFillValue = 10647999;

// The top-left width x height block of `from` as a 24-bit picture.
Bitmap TopLeftBlock(const Bitmap& from, int width, int height) {
  // Copies 3 bytes per pixel, treating both pictures as 24-bit; width and height must not exceed
  // from's size.
  Bitmap block(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) std::memcpy(block.pixel(x, y), from.pixel(x, y), 3);
  }
  return block;
}

QImage BlankPreview(const QColor& colour) {
  QImage picture(kFramePreviewSide, kFramePreviewSide, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

void DrawBorder(QImage& picture) {
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const int side = kFramePreviewSide, b = kFramePreviewBorder;
  painter.drawRect(0, 0, side, b);
  painter.drawRect(0, side - b, side, b);
  painter.drawRect(0, 0, b, side);
  painter.drawRect(side - b, 0, b, side);
}

}  // namespace

FramePreviewSource MakeFramePreviewSource(const Bitmap& source) {
  // Declared outside the choice so that the reference below stays bound to a live object.
  const Bitmap standIn = source.empty() ? StandInSource() : Bitmap();
  const Bitmap& from = source.empty() ? standIn : source;
  FramePreviewSource piece;
  piece.corner = TopLeftBlock(from, std::min(from.width(), kFramePreviewCornerSide),
                              std::min(from.height(), kFramePreviewCornerSide));
  const int longest = std::max(from.width(), from.height());
  // For example, a 1200 x 900 source gives scale 300 / 1200 = 0.25 and a 300 x 225 reduced copy,
  // while a 200 x 100 source keeps scale 1.
  piece.scale = longest > kFramePreviewReducedSide
                    ? static_cast<double>(kFramePreviewReducedSide) / longest
                    : 1.0;
  // Each side is at least 1 pixel, so a very thin source still has a picture to stretch into.
  const int width = std::max(1, static_cast<int>(std::lround(from.width() * piece.scale)));
  const int height = std::max(1, static_cast<int>(std::lround(from.height() * piece.scale)));
  piece.reduced = Bitmap(width, height);
  BilinearStretch(from, piece.reduced);
  return piece;
}

bool FramePreviewShowsCorner(FrameKind kind) {
  return kind == FrameKind::Solid || kind == FrameKind::Lined || kind == FrameKind::Brushstrokes;
}

FrameOptions FramePreviewOptions(FrameOptions options, double scale) {
  // Clamped first, so the kind checks and margin limits below work on in-range values.
  options = ClampedFrameOptions(options);
  options.addFrame = true;
  if (FramePreviewShowsCorner(options.kind)) {
    if (options.kind == FrameKind::Brushstrokes &&
        options.margin >= kFramePreviewStrokedMarginLimit)
      options.kind = FrameKind::Solid;
    // For example, a margin of 500 becomes 420, and a brushstroke margin of 400 has already turned
    // into a solid margin above.
    options.margin = std::min(options.margin, kFramePreviewLargestCornerMargin);
  } else {
    // For example, margin 100 at scale 0.25 becomes 25, matching the reduced picture it frames.
    options.margin = static_cast<int>(std::lround(options.margin * scale));
    options.panelSpacing = static_cast<int>(std::lround(options.panelSpacing * scale));
  }
  return options;
}

FramePreview ComputeFramePreview(const FramePreviewSource& source, const FrameOptions& options,
                                 RunContext& ctx) {
  const FrameOptions o = FramePreviewOptions(options, source.scale);
  const bool corner = FramePreviewShowsCorner(o.kind);
  // A copy of the chosen piece: the frame step is given framed, and framed is what is drawn, while
  // the shared source piece stays as it was cut.
  Bitmap framed = corner ? source.corner : source.reduced;
  FramePreview preview;
  const bool lightFill = o.fillColour > kLightFillValue;
  // Only a triptych whose fill value is at or below kLightFillValue gets white; every other case
  // gets the grey background.
  preview.picture = BlankPreview(o.kind == FrameKind::Triptych && !lightFill ? QColor(Qt::white)
                                                                             : kPreviewBackground);
  const FrameResult result = ApplyFrame(framed, framed.width(), framed.height(), o, ctx);
  if (!result.ok()) {
    preview.error = i18n::TrEngine(result.error);
  } else {
    QPainter painter(&preview.picture);
    const QImage image = ToQImage(framed);
    if (corner) {
      painter.drawImage(0, 0, image);
    } else {
      // For example, a framed 350 x 275 picture becomes 200 x 157 and is drawn at (0, 21).
      const QImage fitted = image.scaled(kFramePreviewSide, kFramePreviewSide, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
      painter.drawImage((kFramePreviewSide - fitted.width()) / 2,
                        (kFramePreviewSide - fitted.height()) / 2, fitted);
    }
  }
  // Drawn last, over the picture, whether or not the frame step succeeded.
  DrawBorder(preview.picture);
  return preview;
}

}  // namespace velloria
