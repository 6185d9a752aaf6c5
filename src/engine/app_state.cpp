/*
 * Sets up and rearranges the workspace's two pictures: start-up copies the sample into both, and
 * the swap exchanges them and records one history step.
 */
#include "engine/app_state.h"

#include <utility>

#include "assets/repository.h"

namespace velloria {

void LoadStartPictures(AppState& state) {
  Workspace& ws = state.ws;
  ws.Source = RepositoryBitmap(RepositoryPicture::SampleSource);
  ws.Drawing = ws.Source;
  // UpdateSizes follows every change of the pictures so the size fields match them.
  ws.UpdateSizes();
  ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
}

void SwapSourceAndDrawing(AppState& state) {
  Workspace& ws = state.ws;
  std::swap(ws.Source, ws.Drawing);
  ws.UpdateSizes();
  ws.SourceChanged = true;
  ws.DrawingCaption.clear();
  ws.LastOpenedFile.clear();
  state.history.SaveToHistory(ws, History::kBothSteps, {});
}

}  // namespace velloria
