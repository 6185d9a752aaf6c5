/*
 * Copies each picture's red bytes into a column-major paper array and derives its mean over the
 * full 1024 x 768 area, so uncovered pixels count as 0. ProgramPaperTextures builds the arrays
 * once from the program's own pictures and keeps them for the run.
 */
#include "assets/paper_textures.h"

#include <algorithm>

#include "assets/artwork.h"

namespace velloria {

namespace {

// Copies the red bytes of one picture into `paper` and returns the sum of the picture part.
int64_t LoadOne(const Bitmap& picture, PaperArray& paper, RunContext& ctx) {
  const int columns = std::min(picture.width(), PaperArray::kColumns);
  const int bpp = picture.bytesPerPixel();
  int64_t sum = 0;
  for (int y = 0; y < PaperArray::kPictureRows; ++y) {
    // This runs before the height check, so the loop is pumped for all 768 rows even when the
    // picture is shorter.
    ctx.pump();
    if (y >= picture.height()) continue;  // uncovered rows stay 0
    const uint8_t* row = picture.row(y);
    for (int x = 0; x < columns; ++x) {
      // Byte 2 of each pixel is the red one.
      const uint8_t red = row[x * bpp + 2];
      paper.at(x, y) = red;
      sum += red;
    }
  }
  return sum;
}

}  // namespace

PaperTextures LoadPaperTextures(const Bitmap& watercolor, const Bitmap& impasto, RunContext& ctx) {
  PaperTextures t;
  // The divisor is the full area, not the covered part. For example, a 512 x 768 picture of red
  // 200 sums to 512·768·200, giving a mean of 100.
  t.WatercolorPaperMean =
      static_cast<int32_t>(LoadOne(watercolor, t.WatercolorPaper, ctx) / PaperArray::kPixelCount);
  t.ImpastoPaperMean =
      static_cast<int32_t>(LoadOne(impasto, t.ImpastoPaper, ctx) / PaperArray::kPixelCount);
  return t;
}

PaperTextures LoadPaperTextures(RunContext& ctx) {
  return LoadPaperTextures(MakeWatercolorTexture(), MakeImpastoTexture(), ctx);
}

const PaperTextures& ProgramPaperTextures() {
  // This function-local static is initialised only on the first call.
  static const PaperTextures papers = [] {
    RunContext quiet;
    return LoadPaperTextures(quiet);
  }();
  return papers;
}

}  // namespace velloria
