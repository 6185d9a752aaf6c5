// TForm4's custom-brush buttons: "Reset brush" of the brush paintings.
#include <QPushButton>

#include "app/app_state.h"
#include "app/gui_run_context.h"
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"

namespace velloria {
namespace {

constexpr int kBrushResetPreviewMs = 1000;     // Button7
constexpr int kSkinBrushResetPreviewMs = 500;  // spSkinButton2

}  // namespace

void TForm4::onResetBrush() {
  ParameterModel& model = app_.model;
  model.CustomBrushesLoaded = false;
  model.CustomBrushSheetLoaded = false;
  if (model.CurrentStyle == 7 || model.CurrentStyle == 30) applyStyleSwitch();
  // An empty picture is the built-in Painting 10 brush; the loaded pictures are kept for a
  // later load to replace.
  model.PaintBrush3D = Bitmap();
  preview_->arm(kBrushResetPreviewMs);
}

void TForm4::onResetSkinBrush() {
  ctx_.StopRequested = true;
  ctx_.pump();
  if (!app_.model.UseCustomBrush) return;
  app_.model.UseCustomBrush = false;
  preview_->arm(kSkinBrushResetPreviewMs);
}

}  // namespace velloria
