/*
 * Cuts rectangular blocks out of pictures. CropBitmap replaces a picture by a clipped block,
 * CopyBrushTile copies one sheet tile into an existing picture, and CopySheetTile32 takes a sheet
 * tile into a new 32-bit picture. The first two clip in 64-bit arithmetic and hand only the
 * in-bounds block to CopyColourBlock. That helper copies colour bytes only and makes any 32-bit
 * target opaque.
 */
#include "imaging/tiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace velloria {
namespace {

// Copies the colour bytes of a width x height block from (sx, sy) of `from` to (dx, dy) of
// `to`; the block must lie inside both. A 32-bit target gets alpha 255.
void CopyColourBlock(const Bitmap& from, int sx, int sy, Bitmap& to, int dx, int dy, int width,
                     int height) {
  const int fbpp = from.bytesPerPixel(), tbpp = to.bytesPerPixel();
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = from.pixel(sx, sy + y);
    uint8_t* out = to.pixel(dx, dy + y);
    // Only a 24-bit to 24-bit copy moves whole rows at once. Every other pairing goes pixel by
    // pixel, so a source alpha byte is dropped and a 32-bit target's alpha is set.
    if (fbpp == tbpp && fbpp == 3) {
      std::memcpy(out, in, static_cast<size_t>(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x, in += fbpp, out += tbpp) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      if (tbpp == 4) out[3] = 255;
    }
  }
}

}  // namespace

void CropBitmap(Bitmap& bitmap, int x1, int y1, int x2, int y2) {
  const int64_t left = std::max<int64_t>(x1, 0), top = std::max<int64_t>(y1, 0);
  // The width is |x1 - x2| counted from x1, whatever the order of the corners. For example, x1 =
  // 10 and x2 = 4 on a 12-wide picture give right = min(16, 12) = 12, a 2-pixel-wide block.
  const int64_t right = std::min<int64_t>(x1 + std::llabs(int64_t{x1} - x2), bitmap.width());
  const int64_t bottom = std::min<int64_t>(y1 + std::llabs(int64_t{y1} - y2), bitmap.height());
  const bool any = right > left && bottom > top;
  const auto width = any ? static_cast<int>(right - left) : 0;
  const auto height = any ? static_cast<int>(bottom - top) : 0;
  Bitmap cropped(width, height, PixelFormat::Bgr24);
  if (any)
    CopyColourBlock(bitmap, static_cast<int>(left), static_cast<int>(top), cropped, 0, 0, width,
                    height);
  bitmap = std::move(cropped);
}

void CopyBrushTile(const Bitmap& sheet, Bitmap& destination, int tileWidth, int tileHeight,
                   int column, int row) {
  const int64_t left = int64_t{tileWidth} * column, top = int64_t{tileHeight} * row;
  // The part of the block inside the sheet, and where it lands in the destination.
  const int64_t sx = std::max<int64_t>(left, 0), sy = std::max<int64_t>(top, 0);
  const int64_t ex = std::min<int64_t>(left + tileWidth, sheet.width());
  const int64_t ey = std::min<int64_t>(top + tileHeight, sheet.height());
  // dx and dy move the landing point when the block starts left of or above the sheet. For
  // example, column -1 with tileWidth 32 gives left = -32, sx = 0 and dx = 32; the width is then
  // also clipped to what fits after dx.
  const int64_t dx = sx - left, dy = sy - top;
  const int64_t width = std::min<int64_t>(ex - sx, destination.width() - dx);
  const int64_t height = std::min<int64_t>(ey - sy, destination.height() - dy);
  if (width <= 0 || height <= 0) return;
  CopyColourBlock(sheet, static_cast<int>(sx), static_cast<int>(sy), destination,
                  static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(width),
                  static_cast<int>(height));
}

Bitmap CopySheetTile32(const Bitmap& sheet, int column, int row) {
  Bitmap tile(kSheetTileCopySide, kSheetTileCopySide, PixelFormat::Bgra32);
  if (sheet.empty()) return tile;
  // Each end is clamped into 0 .. limit - 1 and both ends are included, so width = x1 - x0 + 1
  // never exceeds 257, the tile's side. For example, a 300-wide sheet and column 1 give x0 = 256,
  // x1 = 299 and a width of 44.
  auto clip = [](int64_t v, int limit) { return std::clamp<int64_t>(v, 0, limit - 1); };
  const int64_t x0 = clip(int64_t{kSheetTileSide} * column, sheet.width());
  const int64_t x1 = clip(int64_t{kSheetTileSide} * (column + 1), sheet.width());
  const int64_t y0 = clip(int64_t{kSheetTileSide} * row, sheet.height());
  const int64_t y1 = clip(int64_t{kSheetTileSide} * (row + 1), sheet.height());
  const auto width = static_cast<int>(x1 - x0 + 1), height = static_cast<int>(y1 - y0 + 1);
  const int bpp = sheet.bytesPerPixel();
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = sheet.pixel(static_cast<int>(x0), static_cast<int>(y0) + y);
    uint8_t* out = tile.row(y);
    if (bpp == 4) {
      std::memcpy(out, in, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x, in += 3, out += 4) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = 255;
    }
  }
  return tile;
}

}  // namespace velloria
