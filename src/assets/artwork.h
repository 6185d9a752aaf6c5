// The program's own pictures for the image toolkit and the first drawing styles, each made
// by code: deterministic (fixed seeds), at the sizes and tile layouts the styles cut them by.
// Each function makes a new picture; callers keep the result (they are made once, at
// start-up or on first use).
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// Hatching sheet: 300 x 600, nine 100 x 200 pen-and-ink hatching tiles in
// 3 columns x 3 rows; tile k at column k mod 3, row k div 3; tile 0 is the darkest, each
// following tile lighter, tile 8 nearly white. Each tile repeats without a seam.
constexpr int kHatchTileWidth = 100;
constexpr int kHatchTileHeight = 200;
constexpr int kHatchColumns = 3;
constexpr int kHatchRows = 3;
Bitmap MakeHatchingSheet();

// Brush sheet: 1250 x 2000, forty 250 x 250 grey brush marks on white in
// 5 columns x 8 rows (darker = more paint). Every mark lies inside the circle inscribed in
// its tile, so it survives turning within its square, and every tile has a white margin.
constexpr int kBrushTileSize = 250;
constexpr int kBrushColumns = 5;
constexpr int kBrushRows = 8;
Bitmap MakeBrushSheet();

// Custom brush holder's default picture (CustomBrush): 64 x 64, one grey brush mark.
Bitmap MakeCustomBrush();

// Texture sheet: 1280 x 512, ten 256 x 256 paper textures in 5 columns x
// 2 rows; texture n at column n mod 5, row n div 5. Every texture repeats seamlessly.
constexpr int kTextureTileSize = 256;
constexpr int kTextureColumns = 5;
constexpr int kTextureRows = 2;
Bitmap MakeTextureSheet();

// Watercolour paper and impasto relief: 1024 x 768
// grey pictures read by the paper-texture arrays.
constexpr int kPaperPictureWidth = 1024;
constexpr int kPaperPictureHeight = 768;
Bitmap MakeWatercolorTexture();
Bitmap MakeImpastoTexture();

// Old paper: 1452 x 1032 aged, stained, yellowed paper.
Bitmap MakeOldPaper();

// Pencil texture: 512 x 166 graphite hatching, heavy at the left
// and fading to paper at the right, so a column read by grey level gives that grey's shade.
Bitmap MakePencilTexture();

// Oil-pastel stroke: 500 x 500, one oil-pastel stroke on white.
Bitmap MakeOilPastelStroke();

// A sample source picture: a small painted lake landscape, 640 x 480.
Bitmap MakeSampleSource();

}  // namespace velloria
