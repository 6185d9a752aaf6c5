#include "engine/draw_stamp_paintings.h"

#include <utility>

#include "assets/paper_textures.h"
#include "assets/repository.h"

namespace velloria {

StampBrush ChosenStampBrush(const ParameterModel& model) {
  StampBrush brush;
  if (model.UseCustomBrush) {
    brush.custom = model.CustomBrush.empty() ? &RepositoryBitmap(RepositoryPicture::CustomBrush)
                                             : &model.CustomBrush;
  }
  return brush;
}

namespace draw {

void StampedWatercolour(StyleCall& call) {
  Bitmap painting;
  DrawPainting(call.source, painting, call.params, ChosenStampBrush(call.model),
               ProgramPaperTextures(), call.ctx);
  call.result = std::move(painting);
}

void ExpressiveStampPainting(StyleCall& call) {
  // The painting sets the run flag itself, and only while the parameters window is hidden:
  // with the window open a run paints as the preview does.
  call.ctx.Processing = false;
  call.RestartFromSource();
  Bitmap copy;
  DrawExpressivePainting(call.ChangeableSource(copy), call.result, call.params,
                         ChosenStampBrush(call.model), call.ctx);
}

}  // namespace draw
}  // namespace velloria
