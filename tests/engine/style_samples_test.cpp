#include "engine/style_samples.h"

#include <gtest/gtest.h>

#include "assets/artwork.h"
#include "engine/style_catalogue.h"
#include "imaging/random.h"
#include "imaging/resample.h"

namespace velloria {
namespace {

Bitmap ScaledScene() {
  Bitmap scene(kStyleSampleSide, kStyleSampleSide);
  BilinearStretch(MakeSampleSource(), scene);
  return scene;
}

TEST(StyleSamplesTest, EveryStyleDrawsItsOwnSampleOfTheScene) {
  const Bitmap scene = ScaledScene();
  const uint32_t seed = ProgramRandom().seed();
  for (const StyleInfo& style : Styles()) {
    const Bitmap sample = DrawStyleSample(style.number);
    ASSERT_EQ(sample.width(), kStyleSampleSide) << style.english;
    ASSERT_EQ(sample.height(), kStyleSampleSide) << style.english;
    // The no-effect and merge styles show the scene itself; every other style changes it.
    if (style.number != kNoEffectStyle && style.number != 13) {
      EXPECT_NE(sample, scene) << style.english;
    }
  }
  // The program-wide sequence that later drawings continue is left where it was.
  EXPECT_EQ(ProgramRandom().seed(), seed);
}

TEST(StyleSamplesTest, ASampleIsTheSameEveryTime) {
  EXPECT_EQ(DrawStyleSample(5), DrawStyleSample(5));
  EXPECT_TRUE(DrawStyleSample(-1).empty());
  EXPECT_TRUE(DrawStyleSample(32).empty());
}

TEST(StyleSamplesTest, TheCacheDrawsEachStyleOnce) {
  StyleSampleCache cache;
  EXPECT_FALSE(cache.has(3));
  const Bitmap& first = cache.sample(3);
  EXPECT_TRUE(cache.has(3));
  EXPECT_EQ(&cache.sample(3), &first);
  EXPECT_EQ(first, DrawStyleSample(3));
  EXPECT_FALSE(cache.has(4));
}

}  // namespace
}  // namespace velloria
