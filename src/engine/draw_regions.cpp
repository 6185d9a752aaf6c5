/*
 * Each of the three region styles draws from the source into a fresh picture and only then moves
 * it into the result, so the result is replaced once, after drawing ends.
 */
#include "engine/draw_regions.h"

#include <utility>

#include "assets/paper_textures.h"
#include "styles/cartoon.h"
#include "styles/regions.h"
#include "styles/vivify.h"

namespace velloria::draw {

void RegionGrowingPainting(StyleCall& call) {
  Bitmap painting;
  RegionPaint(call.source, painting, call.style.variant, call.params, ProgramPaperTextures(),
              call.ctx);
  call.result = std::move(painting);
}

void VivifiedPhoto(StyleCall& call) {
  Bitmap source = call.source;  // enhanced in place
  Bitmap photo;
  Vivify(source, photo, call.params, call.ctx);
  call.result = std::move(photo);
}

void CartoonRegions(StyleCall& call) {
  Bitmap cartoon;
  Cartoonify(call.source, cartoon, call.params, call.ctx);
  call.result = std::move(cartoon);
}

}  // namespace velloria::draw
