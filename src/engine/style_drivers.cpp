#include "engine/style_drivers.h"

#include "engine/drivers_cells.h"
#include "engine/drivers_edge_pencil.h"
#include "engine/drivers_ink.h"
#include "engine/drivers_new_pencil.h"
#include "engine/drivers_pencil.h"
#include "engine/drivers_pencil_strokes.h"
#include "engine/drivers_vintage.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// In style-number order; a style without a row is refused by the dispatcher.
constexpr DriverEntry kDrivers[] = {
    {0, "ProcessPencilSketch", &ProcessPencilSketch},
    {1, "ProcessSobelFilter", &ProcessSobelFilter},
    {2, "ProcessColourSobel", &ProcessColourSobel},
    {3, "ProcessPenandInkSketch", &ProcessPenandInkSketch},
    {10, "ProcessColouredSquares", &ProcessColouredSquares},
    {11, "ProcessColouredCircles", &ProcessColouredCircles},
    {13, "ProcessAlphaBlend", &ProcessAlphaBlend, &MergeSizeRefusal},
    {14, "ProcessNoFilter", &ProcessNoFilter},
    {18, "ProcessColourInk", &ProcessColourInk},
    {19, "ProcessSepia", &ProcessSepia},
    {21, "ProcessPenAndInkSketch2", &ProcessPenAndInkSketch2},
    {22, "ProcessRandomPolygons", &ProcessRandomPolygons},
    {23, "ProcessNewPencilSketch", &ProcessNewPencilSketch},
    {24, "ProcessPencilSketch5", &ProcessPencilSketch5},
    {31, "ProcessPencilSketch6", &ProcessPencilSketch6},
};

}  // namespace

std::span<const DriverEntry> DriverTable() { return kDrivers; }

const DriverEntry* FindDriverEntry(int style) {
  for (const DriverEntry& entry : kDrivers) {
    if (entry.style == style) return &entry;
  }
  return nullptr;
}

StyleDriver FindDriver(int style) {
  const DriverEntry* entry = FindDriverEntry(style);
  return entry ? entry->run : nullptr;
}

void ProcessNoFilter(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  const Bitmap* result = &ws.Source;
  if (!run.options.ScriptRunning) {
    const ParamRow p = run.Params();
    // The chain works on its destination only, so a drawing that is already the source's
    // copy can be adjusted in place.
    const Bitmap& input = run.DrawingIsSourceCopy ? ws.Drawing : ws.Source;
    ColourAdjust(input, ws.Drawing, p[0], p[1], p[2], p[3], p[4], run.ctx);
    result = &ws.Drawing;
  }
  HandOver(*result, ws.Drawing, run.Finishing(), run.options.PreviewBase);
  Finalize(run);
  run.ctx.Processing = false;
}

}  // namespace velloria
