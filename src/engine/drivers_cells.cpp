/*
 * Runs and previews the two mosaic styles through one shared path that takes the cell algorithm as
 * a function pointer. P4 is first clamped to P5 in the stored model, then a black bitmap the size
 * of the input is made, the algorithm draws the input into it with all five parameters, and the
 * result is handed over.
 */
#include "engine/drivers_cells.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/cells.h"

namespace velloria {
namespace {

using CellAlgorithm = void (*)(const Bitmap&, Bitmap&, const CellParams&, RunContext&);

void DrawCellsRun(DriverRun& run, CellAlgorithm algorithm) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  // Parameter 4 never exceeds parameter 5: the slider moves down as a user would move it.
  ParamRow row = run.Params();
  // For example P4 30 and P5 20 set the stored P4 to 20; the row is read again so the algorithm
  // gets the lowered value.
  if (row[4] < row[3]) {
    ParamRow& stored = run.model.ParamValues[run.model.CurrentStyle];
    stored[3] = row[4];
    row = run.Params();
  }
  // The algorithm reads a copy of the source and draws only into b.
  const Bitmap sourceCopy = ws.Source;
  Bitmap b = Bitmap::Filled(sourceCopy.width(), sourceCopy.height(), kBlack);
  algorithm(sourceCopy, b, {row[0], row[1], row[2], row[3], row[4]}, ctx);
  HandOverAndFinish(run, b);
}

void PreviewCells(PreviewRun& run, CellAlgorithm algorithm) {
  ParamRow row = run.Params();
  if (row[4] < row[3]) {
    run.model.ParamValues[run.model.CurrentStyle][3] = row[4];
    row = run.Params();
  }
  Bitmap b = Bitmap::Filled(run.crop.width(), run.crop.height(), kBlack);
  algorithm(run.crop, b, {row[0], row[1], row[2], row[3], row[4]}, run.ctx);
  run.HandOver(b);
}

}  // namespace

void PreviewColouredSquares(PreviewRun& run) { PreviewCells(run, &ColouredSquares); }

void PreviewColouredCircles(PreviewRun& run) { PreviewCells(run, &ColouredCircles); }

void ProcessColouredSquares(DriverRun& run) { DrawCellsRun(run, &ColouredSquares); }

void ProcessColouredCircles(DriverRun& run) { DrawCellsRun(run, &ColouredCircles); }

}  // namespace velloria
