/*
 * Adapts the two cell algorithms to StyleCall, each painting the source's cells onto a fresh black
 * bitmap.
 */
#include "engine/draw_cells.h"

#include <utility>

#include "styles/cells.h"

namespace velloria::draw {
namespace {

using CellAlgorithm = void (*)(const Bitmap&, Bitmap&, const CellParams&, RunContext&);

// The canvas is black and source-sized, so uncovered gaps stay black; the result is replaced
// whole.
void DrawCells(StyleCall& call, CellAlgorithm algorithm) {
  Bitmap cells = Bitmap::Filled(call.source.width(), call.source.height(), kBlack);
  algorithm(call.source, cells, ViewOf<CellParams>(call.params), call.ctx);
  call.result = std::move(cells);
}

}  // namespace

void PixelSquares(StyleCall& call) { DrawCells(call, &ColouredSquares); }

void ColouredDots(StyleCall& call) { DrawCells(call, &ColouredCircles); }

}  // namespace velloria::draw
