#include "engine/draw_cells.h"

#include <utility>

#include "styles/cells.h"

namespace velloria::draw {
namespace {

using CellAlgorithm = void (*)(const Bitmap&, Bitmap&, const CellParams&, RunContext&);

void DrawCells(StyleCall& call, CellAlgorithm algorithm) {
  const StyleParams& p = call.params;
  Bitmap cells = Bitmap::Filled(call.source.width(), call.source.height(), kBlack);
  algorithm(call.source, cells, {p[0], p[1], p[2], p[3], p[4]}, call.ctx);
  call.result = std::move(cells);
}

}  // namespace

void PixelSquares(StyleCall& call) { DrawCells(call, &ColouredSquares); }

void ColouredDots(StyleCall& call) { DrawCells(call, &ColouredCircles); }

}  // namespace velloria::draw
