// The recorded strokes of Painting 4 (style 7), kept program-wide after its drawing runs:
// the stroke list the high-definition replay repaints (HdStrokeList) and the SVG polygon
// lines of the SVG export (SVGMemo).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/parameter_model.h"
#include "engine/workspace.h"
#include "imaging/run_context.h"
#include "styles/brush_stroke.h"

namespace velloria {

struct PaintingStrokeStore {
  std::vector<StrokeRecord> HdStrokeList;  // working-scale strokes with their scale
  std::vector<std::string> SvgMemo;        // one <polygon .../> line per stroke
  // The parameters window's SVG and high-definition icons: shown by a Painting 4 drawing
  // run, hidden again by the window when sliders 1, 2, 4 or 5 move.
  bool ExportIconsVisible = false;
};

// The program's one store.
PaintingStrokeStore& PaintingStrokes();

// A new picture was opened or loaded: both lists are emptied.
void ClearPaintingStrokes(PaintingStrokeStore& store = PaintingStrokes());

// The end of a Painting 4 drawing run (also a stopped one): the icons are shown, one SVG
// line per stroke (multiplied by its scale, with the run's blending intensity) is
// appended to the memo, and the strokes replace the stroke list when the run started from
// the source, else they are appended to it.
void RecordRunStrokes(std::span<const StrokeRecord> strokes, bool startFromSource, int blending,
                      PaintingStrokeStore& store = PaintingStrokes());

// The SVG export text: an svg root element with the SVG namespace and the source's height
// and width, the memo lines, "</svg>"; one line each.
std::string StrokeSvgDocument(int width, int height,
                              const PaintingStrokeStore& store = PaintingStrokes());

// The brush pictures Painting 4 paints with: the custom brushes while CustomBrushesLoaded
// is set and there are any, else the four built-in pictures.
std::vector<Bitmap> BrushPictureBrushes(const ParameterModel& model);

// ReplayStrokesHd: repaints the stroke list on a new canvas of s times the source size
// (canvas colour of the model, brushes and blending of style 7), first a tenth of the
// strokes at half that size, then the rest after enlarging it; the drawing becomes the
// canvas (DrawingWidth and DrawingHeight follow), also when stopped. Reports progress per
// stroke, serves the message loop and refreshes the drawing pane every 50 strokes.
void ReplayStrokesHd(double s, Workspace& ws, const ParameterModel& model, RunContext& ctx,
                     const PaintingStrokeStore& store = PaintingStrokes());

}  // namespace velloria
