/*
 * Computes the print preview's geometry in 64-bit integers, saturated to int at the end.
 * MiniatureRect places the page miniature. PictureInMiniature and PictureOnPage place the drawing
 * on the miniature and on the printed page from the same PrintSetup. The offsets are kept in
 * miniature pixels, and PictureOnPage scales them to printer pixels, so both views move together.
 */
#include "engine/print_layout.h"

#include <algorithm>
#include <cstdint>

namespace velloria {

namespace {

int Clamped(int64_t value) {
  // Saturates rather than wraps when a product leaves the int range.
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int ResolutionRatio(int printerDpi, int screenDpi) {
  if (screenDpi <= 0) return 1;
  // For example, 600 / 96 gives 6. A printer coarser than the screen would give 0 and is raised to
  // 1.
  return std::max(1, printerDpi / screenDpi);
}

PixelRect MiniatureRect(const PrintSetup& setup, int clientWidth, int clientHeight) {
  if (setup.pageWidth <= 0 || setup.pageHeight <= 0) return {};
  // This is height over width in hundredths: a 4960 x 7016 page gives 141.
  const int64_t ratio = std::max<int64_t>(1, int64_t{setup.pageHeight} * 100 / setup.pageWidth);
  PixelRect r;
  if (setup.landscape) {
    r.height = kMiniatureSide;
    // For a 7016 x 4960 page the ratio is 70, so the width is 13000 / 70 = 185.
    r.width = Clamped(int64_t{kMiniatureSide} * 100 / ratio);
  } else {
    r.width = kMiniatureSide;
    r.height = Clamped(int64_t{kMiniatureSide} * ratio / 100);
  }
  // With a client 600 wide and a width of 130, x = (600 - 130 - 216) / 2 + 216 = 343.
  r.x = (clientWidth - r.width - kMiniatureControlsWidth) / 2 + kMiniatureControlsWidth;
  r.y = (clientHeight - r.height) / 2;
  return r;
}

PixelRect PictureInMiniature(const PrintSetup& setup, int miniatureWidth, int miniatureHeight) {
  if (setup.drawingWidth <= 0 || setup.drawingHeight <= 0) return {};
  // Page pixels per drawing pixel (in hundredths), never 0 for a drawing larger than the page.
  const int64_t a = std::max<int64_t>(1, int64_t{setup.pageWidth} * 100 / setup.drawingWidth);
  const int64_t b = std::max<int64_t>(1, int64_t{setup.pageHeight} * 100 / setup.drawingHeight);
  PixelRect r;
  // The division comes before the multiplications and truncates. Page 4960, drawing 800: a = 620,
  // and 13000 / 620 = 20, times ratioX 6 is 120, at scale 100 stays 120.
  r.width = Clamped(int64_t{miniatureWidth} * 100 / a * setup.ratioX * setup.scale / 100);
  r.height = Clamped(int64_t{miniatureHeight} * 100 / b * setup.ratioY * setup.scale / 100);
  r.x = (miniatureWidth - r.width) / 2 + setup.offsetX;
  r.y = (miniatureHeight - r.height) / 2 + setup.offsetY;
  return r;
}

PixelRect PictureOnPage(const PrintSetup& setup, int miniatureWidth, int miniatureHeight) {
  if (miniatureWidth <= 0 || miniatureHeight <= 0) return {};
  // Kept in hundredths of a printer pixel until added at the end.
  const int64_t dx = int64_t{setup.offsetX} * setup.pageWidth * 100 / miniatureWidth;
  const int64_t dy = int64_t{setup.offsetY} * setup.pageHeight * 100 / miniatureHeight;
  int64_t w = int64_t{setup.drawingWidth} * setup.ratioX * setup.scale / 100;
  int64_t h = int64_t{setup.drawingHeight} * setup.ratioY * setup.scale / 100;
  w = w * kPrintedPercent / 100;
  h = h * kPrintedPercent / 100;
  PixelRect r;
  r.width = Clamped(w);
  r.height = Clamped(h);
  r.x = Clamped((setup.pageWidth - w) / 2 + dx / 100);
  r.y = Clamped((setup.pageHeight - h) / 2 + dy / 100);
  return r;
}

int FullPageScale(const PrintSetup& setup) {
  int64_t scale = kPrintScaleMin;
  if (setup.drawingWidth > 0 && setup.drawingHeight > 0) {
    // A square drawing is fitted by its width.
    if (setup.drawingWidth < setup.drawingHeight) {
      // Page height 7016, ratioY 6, drawing height 1000: 701600 / 6000 = 116, minus 5 gives 111.
      scale = int64_t{setup.pageHeight} * 100 / (int64_t{setup.ratioY} * setup.drawingHeight) - 5;
    } else {
      scale = int64_t{setup.pageWidth} * 100 / (int64_t{setup.ratioX} * setup.drawingWidth) - 5;
    }
  }
  return static_cast<int>(std::clamp<int64_t>(scale, kPrintScaleMin, kPrintScaleMax));
}

bool ExceedsPage(const PrintSetup& setup, const PixelRect& onPage) {
  // True when any edge is beyond the page.
  return onPage.x < 0 || onPage.y < 0 || onPage.x + onPage.width > setup.pageWidth ||
         onPage.y + onPage.height > setup.pageHeight;
}

}  // namespace velloria
