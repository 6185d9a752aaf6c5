// Cutting blocks out of pictures: cropping, and taking one tile out of a sheet of tiles.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// Keeps the block of |x1 - x2| x |y1 - y2| pixels whose top-left corner is (x1, y1):
// `bitmap` is replaced by a new 24-bit picture holding those pixels (colour bytes copied
// as they are). The block is clipped to the picture, so a block that reaches past an edge
// keeps only its part inside the picture; a block wholly outside, or without width or
// height, gives an empty (0 x 0) picture.
void CropBitmap(Bitmap& bitmap, int x1, int y1, int x2, int y2);

// Copies tile (column, row) of a sheet of tileWidth x tileHeight tiles, the sheet block
// (tw*column, th*row) .. (tw*(column + 1), th*(row + 1)) with the right and bottom edges
// excluded, to the top-left corner (0, 0) .. (tw, th) of `destination`, which keeps its
// size and format. The sheet is read as a 24-bit picture (colour bytes only); a 32-bit
// destination gets alpha 255 where the tile lands. Parts of the block outside the sheet,
// or outside the destination, are left out.
void CopyBrushTile(const Bitmap& sheet, Bitmap& destination, int tileWidth, int tileHeight,
                   int column, int row);

// Side of a tile of the 32-bit brush sheets, and of the picture a tile is taken into
// (both ends of the sheet block are included).
constexpr int kSheetTileSide = 256;
constexpr int kSheetTileCopySide = kSheetTileSide + 1;

// Takes tile (column, row) of a 32-bit brush sheet of 256 x 256 tiles into a new 257 x 257
// 32-bit picture, all transparent black at first. The sheet block runs from
// (256*column, 256*row) to (256*(column + 1), 256*(row + 1)) with both ends included; each
// end is clipped to the sheet (brought into 0 .. width - 1, 0 .. height - 1), and the
// clipped block is copied, whole 4-byte pixels, to the tile's top-left corner. So a
// negative column gives the sheet's first pixel column in the tile's first column and
// leaves the rest transparent. A 24-bit sheet is read as opaque.
Bitmap CopySheetTile32(const Bitmap& sheet, int column, int row);

}  // namespace velloria
