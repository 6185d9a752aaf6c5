// The geometry of the print preview: where the page miniature sits in the window, where
// the drawing lands on the miniature and on the printed page, and the scale that fills
// the page. Integer arithmetic in a fixed order, so the miniature and the page agree with
// what the window shows; no Qt here, so the tests check it on a table.
#pragma once

#include <string_view>

namespace velloria {

inline constexpr int kPrintScaleMin = 5;
inline constexpr int kPrintScaleMax = 1000;
inline constexpr int kPrintOffsetMin = -200;
inline constexpr int kPrintOffsetMax = 200;
// The long side of the page miniature and the width kept free for the controls on its left.
inline constexpr int kMiniatureSide = 130;
inline constexpr int kMiniatureControlsWidth = 216;
// The printed picture is this percentage of the size the scale gives.
inline constexpr int kPrintedPercent = 94;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Everything the layout depends on.
struct PrintSetup {
  int pageWidth = 0;  // printable page in printer pixels (orientation applied)
  int pageHeight = 0;
  int ratioX = 1;  // printer pixels per screen pixel, across and down
  int ratioY = 1;
  int drawingWidth = 0;
  int drawingHeight = 0;
  int scale = 100;  // percent
  int offsetX = 0;  // miniature pixels
  int offsetY = 0;
  bool landscape = false;
};

// Printer pixels per screen pixel: the two resolutions divided, never less than 1.
int ResolutionRatio(int printerDpi, int screenDpi);

// The page miniature inside a client area of `clientWidth` x `clientHeight`: 130 pixels
// along its long side, in the page's proportions, centred in the part right of the
// controls. Empty for an empty page.
PixelRect MiniatureRect(const PrintSetup& setup, int clientWidth, int clientHeight);

// The drawing inside a miniature of `miniatureWidth` x `miniatureHeight` (relative to it).
PixelRect PictureInMiniature(const PrintSetup& setup, int miniatureWidth, int miniatureHeight);

// The drawing on the printed page, in printer pixels from the page's top left: the scaled
// size reduced to 94 %, centred, moved by the offsets carried from miniature to page.
PixelRect PictureOnPage(const PrintSetup& setup, int miniatureWidth, int miniatureHeight);

// The "Full page" scale: 5 points below the largest scale whose size fits the page along
// the drawing's longer side, kept within the scale's range.
int FullPageScale(const PrintSetup& setup);

// The picture reaches beyond the page.
bool ExceedsPage(const PrintSetup& setup, const PixelRect& onPage);

}  // namespace velloria
