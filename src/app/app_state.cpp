/*
 * Fills the workspace at start: the sample source picture, a drawing set from it, its sizes and
 * its mean colour.
 */
#include "app/app_state.h"

#include "assets/repository.h"

namespace velloria {

void LoadStartPictures(AppState& state) {
  Workspace& ws = state.ws;
  ws.Source = RepositoryBitmap(RepositoryPicture::SampleSource);
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
}

}  // namespace velloria
