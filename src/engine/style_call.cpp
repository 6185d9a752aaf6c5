/*
 * Implements the StyleCall helpers, most of which branch on runWorkspace: when it is set the call
 * draws a run and acts on the workspace; when it is null the call draws the preview and acts only
 * on its own result and copies.
 */
#include "engine/style_call.h"

#include <cassert>

#include "engine/hand_over.h"

namespace velloria {

bool StyleCall::isPreview() const {
  assert(style.has(kPreviewDiffers));
  return runWorkspace == nullptr;
}

SelfFinishing StyleCall::OwnFinishing(Bitmap& tile) const {
  if (runWorkspace == nullptr) return {};
  return SelfFinishingOf(model.Options, tile);
}

SelfFinishing StyleCall::ContourFinishing(Bitmap& tile) const {
  return SelfFinishingOf(model.Options, tile);
}

Bitmap& StyleCall::ChangeableSource(Bitmap& copy) {
  if (runWorkspace != nullptr) return runWorkspace->Source;
  copy = source;
  return copy;
}

void StyleCall::RestartFromSource() {
  if (runWorkspace == nullptr) {
    result = source;
    return;
  }
  // A drawing that the dispatcher already made a fresh source copy is not copied again.
  if (!drawingIsSourceCopy) result = source;
  runWorkspace->UpdateSizes();
  ctx.RefreshDrawing(result);
  ctx.pump();
}

void StyleCall::HandOverNow() {
  handedOver = true;
  if (runWorkspace != nullptr) {
    // A style that finishes itself hands over without soften and texture; handedOver stays set
    // either way.
    if (!style.has(kAppliesOwnFinishing)) {
      HandOver(result, result, model.Options, runOptions->PreviewBase);
    }
    return;
  }
  HandOver(result, result, model.Options, previewBase);
}

void StyleCall::AskForParameters() {
  if (runWorkspace != nullptr && ctx.mayShowDrawing()) runWorkspace->ShowParametersWhenIdle = true;
}

void StyleCall::ShowNothing() {
  if (runWorkspace == nullptr) result = Bitmap();
}

}  // namespace velloria
