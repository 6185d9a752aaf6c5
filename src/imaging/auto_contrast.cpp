/*
 * Chains three colour operations on one picture in place, each working on the previous one's
 * result.
 */
#include "imaging/auto_contrast.h"

#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {

namespace {
constexpr float kEqualizeExponent = 0.2f;  // milder than plain equalisation
constexpr int kLocalContrastStrength = 20;
}  // namespace

void AutomaticContrast(Bitmap& picture) {
  EqualizeHistogram(picture, kEqualizeExponent);
  LocalContrast(picture, picture, kLocalContrastStrength);
  BoostHlsColours(picture, picture);
}

}  // namespace velloria
