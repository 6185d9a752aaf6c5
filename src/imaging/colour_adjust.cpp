// ColourAdjust: the brightness, contrast, saturation, sharpness and colour-boost chain.

#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// The slider values at which a step is skipped.
constexpr int kNeutralLuminosity = 128;
constexpr int kNeutralContrast = 128;
constexpr int kNeutralSaturation = 50;
constexpr int kNeutralSharpness = 128;
// The zero points the amounts are measured from (127 runs a step with amount 0).
constexpr int kLevelCentre = 127;
constexpr int kSaturationCentre = 50;
constexpr int kSharpnessStep = 20;  // sharpness levels per sharpen or blur step
// Of the blur steps, the last three are softens and the ones before them blurs.
constexpr int kSoftenSteps = 3;

}  // namespace

void ColourAdjust(const Bitmap& source, Bitmap& destination, int luminosity, int contrast,
                  int saturation, int sharpness, int vivid, RunContext& ctx) {
  destination = source;
  if (luminosity != kNeutralLuminosity) AdjustBrightness(destination, luminosity - kLevelCentre);
  if (contrast != kNeutralContrast) {
    if (contrast < kLevelCentre)
      AdjustContrast(destination, kLevelCentre, contrast - kLevelCentre);
    else
      EnhanceDetails(destination, 2 * (contrast - kLevelCentre), ctx);
  }
  if (saturation != kNeutralSaturation)
    AdjustSaturation(destination, 2 * (saturation - kSaturationCentre), ctx);
  if (sharpness != kNeutralSharpness) {
    const int steps = (sharpness - kLevelCentre) / kSharpnessStep;
    for (int i = 0; i < steps; ++i) Sharpen(destination);
    for (int counter = steps; counter <= -1; ++counter) {
      if (counter <= -(kSoftenSteps + 1))
        BlurImage(destination);
      else
        SoftenImage(destination);
    }
  }
  if (vivid > 0) EnhanceColours(destination, destination, vivid);
}

}  // namespace velloria
