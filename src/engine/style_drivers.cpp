/*
 * Binds each style number to its drawing-run driver, an optional refusal check and its preview, in
 * one constant table that the lookups scan in order. A number with no row gives nullptr from
 * FindDriverEntry, and FindDriver passes that on; this covers negative numbers and numbers above
 * the last row. Styles 8 and 9 have rows with the same functions, so both run the same
 * region-growing code. Style 14's driver and preview are defined here: the adjustment of the first
 * five parameters comes after the hand-over in the preview and before it in the full run.
 */
#include "engine/style_drivers.h"

#include "engine/drivers_brush_sheets.h"
#include "engine/drivers_cells.h"
#include "engine/drivers_edge_pencil.h"
#include "engine/drivers_halftone.h"
#include "engine/drivers_ink.h"
#include "engine/drivers_new_pencil.h"
#include "engine/drivers_painting.h"
#include "engine/drivers_painting_variants.h"
#include "engine/drivers_pencil.h"
#include "engine/drivers_pencil_strokes.h"
#include "engine/drivers_regions.h"
#include "engine/drivers_strokes.h"
#include "engine/drivers_triangles.h"
#include "engine/drivers_vintage.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// In style-number order; a style without a row is refused by the dispatcher.
constexpr DriverEntry kDrivers[] = {
    {0, "ProcessPencilSketch", &ProcessPencilSketch, nullptr, &PreviewPencilSketch},
    {1, "ProcessSobelFilter", &ProcessSobelFilter, nullptr, &PreviewSobelFilter},
    {2, "ProcessColourSobel", &ProcessColourSobel, nullptr, &PreviewColourSobel},
    {3, "ProcessPenandInkSketch", &ProcessPenandInkSketch, nullptr, &PreviewPenandInkSketch},
    {4, "ProcessPainting", &ProcessPainting, nullptr, &PreviewPainting},
    {5, "ProcessPainting2", &ProcessPainting2, nullptr, &PreviewPainting2},
    {6, "ProcessPainting3", &ProcessPainting3, nullptr, &PreviewPainting3},
    {7, "ProcessPainting4", &ProcessPainting4, nullptr, &PreviewPainting4},
    {8, "ProcessRegionGrowing", &ProcessRegionGrowing, nullptr, &PreviewRegionGrowing},
    {9, "ProcessRegionGrowing", &ProcessRegionGrowing, nullptr, &PreviewRegionGrowing},
    {10, "ProcessColouredSquares", &ProcessColouredSquares, nullptr, &PreviewColouredSquares},
    {11, "ProcessColouredCircles", &ProcessColouredCircles, nullptr, &PreviewColouredCircles},
    {12, "ProcessVivify", &ProcessVivify, nullptr, &PreviewVivify},
    {13, "ProcessAlphaBlend", &ProcessAlphaBlend, &MergeSizeRefusal, &PreviewAlphaBlend},
    {14, "ProcessNoFilter", &ProcessNoFilter, nullptr, &PreviewNoFilter},
    {15, "ProcessRandomStrokes", &ProcessRandomStrokes, nullptr, &PreviewRandomStrokes},
    {16, "ProcessPencilStrokes", &ProcessPencilStrokes, nullptr, &PreviewPencilStrokes},
    {17, "ProcessCartoonify", &ProcessCartoonify, nullptr, &PreviewCartoonify},
    {18, "ProcessColourInk", &ProcessColourInk, nullptr, &PreviewColourInk},
    {19, "ProcessSepia", &ProcessSepia, nullptr, &PreviewSepia},
    {20, "ProcessExpressivePainting", &ProcessExpressivePainting, nullptr,
     &PreviewExpressivePainting},
    {21, "ProcessPenAndInkSketch2", &ProcessPenAndInkSketch2, nullptr, &PreviewPenAndInkSketch2},
    {22, "ProcessRandomPolygons", &ProcessRandomPolygons, nullptr, &PreviewRandomPolygons},
    {23, "ProcessNewPencilSketch", &ProcessNewPencilSketch, nullptr, &PreviewNewPencilSketch},
    {24, "ProcessPencilSketch5", &ProcessPencilSketch5, nullptr, &PreviewPencilSketch5},
    {25, "ProcessShadedTriangles", &ProcessShadedTriangles, nullptr, &PreviewShadedTriangles},
    {26, "ProcessHalfToneLines", &ProcessHalfToneLines, nullptr, &PreviewHalfToneLines},
    {27, "ProcessPainting9", &ProcessPainting9, nullptr, &PreviewPainting9},
    {28, "ProcessPainting10", &ProcessPainting10, nullptr, &PreviewPainting10},
    {29, "ProcessAbstract", &ProcessAbstract, nullptr, &PreviewAbstract},
    {30, "ProcessPainting11", &ProcessPainting11, nullptr, &PreviewPainting11},
    {31, "ProcessPencilSketch6", &ProcessPencilSketch6, nullptr, &PreviewPencilSketch6},
};

}  // namespace

// The span covers the whole constant array, so the rows it shows, and the pointers FindDriverEntry
// hands out, stay valid for the program's lifetime.
std::span<const DriverEntry> DriverTable() { return kDrivers; }

// A linear search rather than indexing by style, so the table need not be dense: a gap in the
// numbering just makes the loop fall through to nullptr. If two rows carried the same number, the
// first would win.
const DriverEntry* FindDriverEntry(int style) {
  for (const DriverEntry& entry : kDrivers) {
    if (entry.style == style) return &entry;
  }
  return nullptr;
}

// Only the run function comes back; a caller that also needs the refusal check or the preview has
// to use FindDriverEntry.
StyleDriver FindDriver(int style) {
  const DriverEntry* entry = FindDriverEntry(style);
  return entry ? entry->run : nullptr;
}

void PreviewNoFilter(PreviewRun& run) {
  // The hand-over comes first here, and the adjustments work on the handed-over result.
  run.HandOver(run.crop);
  const ParamRow p = run.Params();
  // run.result is both the input and the output of ColourAdjust, so the five values p[0]..p[4] are
  // applied in place.
  ColourAdjust(run.result, run.result, p[0], p[1], p[2], p[3], p[4], run.ctx);
}

// The context is marked as processing before any work starts. While a script runs, the adjustment
// is skipped entirely.
void ProcessNoFilter(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  // Starts on the source, so that when a script is running the untouched source is what gets
  // handed over.
  const Bitmap* result = &ws.Source;
  if (!run.options.ScriptRunning) {
    const ParamRow p = run.Params();
    // The chain works on its destination only, so a drawing that is already the source's
    // copy can be adjusted in place.
    const Bitmap& input = run.DrawingIsSourceCopy ? ws.Drawing : ws.Source;
    // The adjusted picture always lands in ws.Drawing, whichever bitmap it was read from.
    ColourAdjust(input, ws.Drawing, p[0], p[1], p[2], p[3], p[4], run.ctx);
    result = &ws.Drawing;
  }
  // HandOverAndFinish receives the source while a script runs, and the adjusted drawing otherwise.
  HandOverAndFinish(run, *result);
}

}  // namespace velloria
