// The two paper-texture arrays the watercolour and impasto styles read: the red channel of
// the watercolour and impasto pictures, column by column, and their means.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// One paper array: kColumns columns of kRows bytes, element [x][y] stored at x * kRows + y.
// Rows 0 .. 767 hold the picture; the last row (768) stays 0.
struct PaperArray {
  static constexpr int kColumns = 1024;
  static constexpr int kRows = 769;
  // The pixels a picture fills: 1024 x 768.
  static constexpr int kPictureRows = 768;
  static constexpr int64_t kPixelCount = int64_t{kColumns} * kPictureRows;  // 786432

  PaperArray() : values(static_cast<size_t>(kColumns) * kRows, 0) {}

  uint8_t at(int x, int y) const { return values[static_cast<size_t>(x) * kRows + y]; }
  uint8_t& at(int x, int y) { return values[static_cast<size_t>(x) * kRows + y]; }

  std::vector<uint8_t> values;
};

struct PaperTextures {
  PaperArray WatercolorPaper;
  PaperArray ImpastoPaper;
  int32_t WatercolorPaperMean = 0;
  int32_t ImpastoPaperMean = 0;
};

// Fills the arrays from the two pictures (the watercolour paper and the impasto paper). Each
// picture is read as if drawn at (0, 0) into a 24-bit 1024 x 768 bitmap: element [x][y] is
// the red byte at (x, y), and the part of that bitmap a smaller picture does not cover
// reads 0. A mean is the sum of the 786432 elements div 786432. The message loop is served
// once per row read (1536 times in all).
PaperTextures LoadPaperTextures(const Bitmap& watercolor, const Bitmap& impasto, RunContext& ctx);

// The same from the program's own watercolour and impasto pictures.
PaperTextures LoadPaperTextures(RunContext& ctx);

// The arrays of the program's own pictures, loaded quietly on the first call and kept for
// the rest of the run: every style reading the papers shares them.
const PaperTextures& ProgramPaperTextures();

}  // namespace velloria
