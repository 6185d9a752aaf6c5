// The driver table: for every style number the drawing-run driver that prepares the
// working pictures, calls the style's algorithm, hands the result over and runs the
// finishing stage. The catalogue (style_catalogue.h) names each driver; this table binds
// the name to the code. A style whose driver is not built yet has no entry, and the
// dispatcher refuses it.
#pragma once

#include <span>
#include <string>

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

using StyleDriver = void (*)(DriverRun& run);
// Why a style cannot draw the current pictures (one sentence), or empty when it can.
using DriverRefusal = std::string (*)(const Workspace& ws);

struct DriverEntry {
  int style;         // StyleNumber
  const char* name;  // the catalogue's driver name
  StyleDriver run;
  DriverRefusal refuse = nullptr;  // checked by the dispatcher before anything changes
  StylePreview preview = nullptr;  // the parameters window's preview of the style
};

// The built drivers, in style-number order.
std::span<const DriverEntry> DriverTable();
// The driver of a style; nullptr when the number is not a style or its driver is not built.
StyleDriver FindDriver(int style);
// The table row of a style; nullptr likewise.
const DriverEntry* FindDriverEntry(int style);

// Style 14, "Frame, texture and text only": the colour adjustment of P1..P5 (the source
// itself while a script runs), then hand-over and finishing.
void ProcessNoFilter(DriverRun& run);
// Its preview: the hand-over of the region first, then the adjustments on the result.
void PreviewNoFilter(PreviewRun& run);

}  // namespace velloria
