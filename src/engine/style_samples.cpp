/*
 * Draws each style's sample on a scaled copy of the built-in scene, through the same preview
 * computation the parameters window uses. A private generator seeded with a fixed number keeps the
 * results repeatable, and each picture is kept in a per-style slot once it is first requested.
 */
#include "engine/style_samples.h"

#include "assets/artwork.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/random.h"
#include "imaging/resample.h"

namespace velloria {

namespace {
// The seed every sample starts from, so a sample looks the same in every session.
constexpr uint32_t kSampleSeed = 1969;

// A quiet preview context that draws from its own generator.
class SampleContext : public RunContext {
 public:
  explicit SampleContext(RandomGenerator& random) : RunContext(random) {}
};
}  // namespace

// An unknown style returns an empty bitmap before any picture is built.
Bitmap DrawStyleSample(int style) {
  const StyleInfo* info = FindStyle(style);
  if (info == nullptr) return {};
  Workspace ws;
  const Bitmap scene = MakeSampleSource();
  ws.Source = Bitmap(kStyleSampleSide, kStyleSampleSide);
  BilinearStretch(scene, ws.Source);
  // The drawing starts as a copy of the scaled source, so a preview that reads either picture sees
  // the same scene.
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
  ParameterModel model;
  // Putting the model on the style's list position gives that style's default parameters.
  model.SelectPosition(info->styleListIndex);
  RandomGenerator random(kSampleSeed);
  SampleContext ctx(random);
  // The scene's means are copied into the context, so styles that read them use the sample scene's
  // colour.
  ctx.MeanRed = ws.MeanRed;
  ctx.MeanGreen = ws.MeanGreen;
  ctx.MeanBlue = ws.MeanBlue;
  PreviewState state;
  state.view.zoom = 100;
  ComputePreview(ws, model, ctx, state);
  return PreviewDisplay(state.result, 100);
}

const Bitmap& StyleSampleCache::sample(int style) {
  static const Bitmap kNone;
  // Out-of-range numbers get one shared static empty bitmap instead of a slot.
  if (style < 0 || style >= static_cast<int>(samples_.size())) return kNone;
  // The first request draws and stores. Because the slot then holds a value, even an empty drawing
  // is stored and never redrawn.
  if (!samples_[style]) samples_[style] = DrawStyleSample(style);
  return *samples_[style];
}

bool StyleSampleCache::has(int style) const {
  return style >= 0 && style < static_cast<int>(samples_.size()) && samples_[style].has_value();
}

}  // namespace velloria
