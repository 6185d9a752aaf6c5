// The brush pictures and brush sheets of the painting and pencil styles, drawn by code.
// Every picture is the same on every call (fixed seeds); callers make each once and keep it.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// --- Brushstroke pictures of Painting 4 (32-bit, black, the stroke in alpha) -------------
// Each is one bristle brushstroke lying along the long side; the style stretches it to
// the stroke's length and width and turns it to the stroke's angle.
Bitmap MakeBristleBrush1();  // BristleBrush1, 255 x 180: a broad, loaded flat stroke
Bitmap MakeBristleBrush2();  // BristleBrush2, 354 x 114: a long stroke tapering off
Bitmap MakeBristleBrush3();  // BristleBrush3, 300 x 126: a stroke running dry at its end
Bitmap MakeBristleBrush4();  // BristleBrush4, 223 x 115: a short, bowed stroke

// --- Brush sheets of Painting 11 (32-bit, straight alpha, black, shapes in alpha) --------
// Sheets of 256 x 256 tiles, 8 per row. The painting draws a tile number g in
// 0 .. count - 1 and takes the tile in row g / 8, column g mod 8 - 1: column 7 is never
// taken, and a column of -1 yields only the sheet's first pixel column, which is left
// transparent. So the sheets fill exactly the slots reachable that way and leave every
// other slot, and a border round every tile, transparent.
constexpr int kBrushSheetTile = 256;
constexpr int kBrushSheetColumns = 8;
constexpr int kDefaultBrushesTileNumbers = 41;     // Random(41)
constexpr int kCrosshatchBrushesTileNumbers = 30;  // Random(30)
constexpr int kPastelBrushesTileNumbers = 14;      // Random(14)

// Whether tile number g in 0 .. count - 1 reaches the slot at (column, row).
constexpr bool BrushSheetSlotReached(int tileNumbers, int column, int row) {
  const int g = row * kBrushSheetColumns + column + 1;
  return column >= 0 && column < kBrushSheetColumns - 1 && row >= 0 && g < tileNumbers;
}

Bitmap MakeDefaultBrushes();     // Default_Brushes, 2048 x 1536: varied painterly dabs and strokes
Bitmap MakeCrosshatchBrushes();  // Crosshatch_brushes, 2048 x 1024: patches of hatched pen lines
Bitmap MakePastelBrushes();      // Pastel_Brushes, 2048 x 512: soft, grainy chalk strokes

// --- Alpha brush pictures of Painting 2 and Painting 10 (32-bit, black, shape in alpha) ---
Bitmap MakeRoundStampBrush();   // RoundStampBrush, 80 x 80: soft round bristle dab
Bitmap MakeFlatStampBrush();    // FlatStampBrush, 54 x 56: hard-edged dab, alpha only 0 or 255
Bitmap MakeSmallStampBrush();   // SmallStampBrush, 38 x 39: small soft dab
Bitmap MakeReliefStampBrush();  // ReliefStampBrush, 94 x 95: round bristle brush with domed clumps

// --- Pencil-stroke pictures of the new pencil sketch (24-bit) ----------------------------
// A dark graphite stroke across the middle, tapered at both ends, on white paper (255).
// Lead pixels have all channels <= 240; the stroke stays within 46 pixels of the centre
// so that every rotation about the centre keeps it whole inside 100 x 100.
Bitmap MakeStraightPencilStroke();  // StraightPencilStroke, 100 x 100: a firm, straight stroke
Bitmap
MakeCurvedPencilStroke();  // CurvedPencilStroke, 100 x 100: a lighter, slightly curved stroke

}  // namespace velloria
