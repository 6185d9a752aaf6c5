/*
 * Three shape styles each draw into a fresh picture that then becomes the result. The two polygon
 * styles work on a copy of the source and are told whether the second parameter's MAX shortcut is
 * shown. When they report giving up, their picture is still kept and the parameters window is
 * asked for.
 */
#include "engine/draw_shapes.h"

#include <utility>

#include "styles/abstract.h"
#include "styles/emergence.h"
#include "styles/triangles.h"

namespace velloria::draw {
namespace {

// The "MAX" shortcut of the shape styles' second parameter triples their shapes.
constexpr int kTriplingSlot = 1;

}  // namespace

void Emergence(StyleCall& call) {
  Bitmap source = call.source;
  Bitmap shapes;
  const bool gaveUp =
      RandomPolygons(source, shapes, call.params, call.model.MaxShown(kTriplingSlot), call.ctx);
  call.result = std::move(shapes);
  if (gaveUp) call.AskForParameters();
}

void ShadedTriangleMosaic(StyleCall& call) {
  Bitmap source = call.source;
  Bitmap shapes;
  const bool gaveUp = DrawShadedTriangles(source, shapes, call.params,
                                          call.model.MaxShown(kTriplingSlot), call.ctx);
  call.result = std::move(shapes);
  if (gaveUp) call.AskForParameters();
}

void AbstractShapes(StyleCall& call) {
  AbstractSettings p = ViewOf<AbstractSettings>(call.params);
  // A layer count of 3 reaches a run as 4.
  if (!call.isPreview()) p.layerCount += 1;
  Bitmap shapes;
  DrawAbstract(call.source, shapes, p, call.ws.Source.width(), call.ctx);
  call.result = std::move(shapes);
}

}  // namespace velloria::draw
