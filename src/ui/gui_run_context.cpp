#include "ui/gui_run_context.h"

#include <QCoreApplication>

namespace velloria {

void GuiRunContext::LiveView(const Bitmap& picture, int percent) {
  if (onLiveView) onLiveView(picture, percent);
}

void GuiRunContext::RefreshDrawing(const Bitmap& drawing) {
  if (onRefreshDrawing) onRefreshDrawing(drawing);
}

void GuiRunContext::pump() {
  const Clock::time_point now = Clock::now();
  if (pumped_ &&
      std::chrono::duration<double, std::milli>(now - lastPump_).count() < kServeIntervalMs) {
    return;
  }
  const double gap = std::chrono::duration<double, std::milli>(now - lastMark_).count();
  if (measuring_ && gap > largestGapMs_) largestGapMs_ = gap;
  pumped_ = true;
  ++pumpCount_;
  ++pumpDepth_;
  QCoreApplication::processEvents();
  --pumpDepth_;
  // The time spent serving events is the window's, not the algorithm's.
  lastPump_ = Clock::now();
  lastMark_ = lastPump_;
}

void GuiRunContext::ResetPumpGap() {
  pumped_ = false;
  measuring_ = true;
  largestGapMs_ = 0;
  pumpCount_ = 0;
  lastMark_ = Clock::now();
}

void GuiRunContext::FinishPumpGap() {
  if (!measuring_) return;
  const double gap = std::chrono::duration<double, std::milli>(Clock::now() - lastMark_).count();
  if (gap > largestGapMs_) largestGapMs_ = gap;
  measuring_ = false;
}

void GuiRunContext::BusyCursor(bool busy) {
  if (onBusyCursor) onBusyCursor(busy);
}

void GuiRunContext::RunStarted() {
  if (onRunStarted) onRunStarted();
}

void GuiRunContext::PercentShown(int32_t percent) {
  if (onPercentShown) onPercentShown(percent);
}

void GuiRunContext::RunEnded() {
  if (onRunEnded) onRunEnded();
}

bool GuiRunContext::ConfirmCancel() {
  return onConfirmCancel ? onConfirmCancel() : true;
}

void GuiRunContext::CancelConfirmed() {
  if (onCancelConfirmed) onCancelConfirmed();
}

void GuiRunContext::CancelDeclined() {
  if (onCancelDeclined) onCancelDeclined();
}

}  // namespace velloria
