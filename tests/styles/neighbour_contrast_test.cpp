#include "styles/neighbour_contrast.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

TEST(SkipDraws, LeavesTheSeedWhereThatManyDrawsWould) {
  for (const uint32_t seed : {0u, 1969u, 0xFFFFFFFFu}) {
    for (const uint64_t draws : {0ull, 1ull, 2ull, 3ull, 152ull, 1000ull, 65537ull, 1234567ull}) {
      RandomGenerator drawn(seed), skipped(seed);
      for (uint64_t i = 0; i < draws; ++i) drawn.next();
      SkipDraws(skipped, draws);
      EXPECT_EQ(skipped.seed(), drawn.seed()) << seed << " " << draws;
    }
  }
}

TEST(ShapeStartExhaustion, LooksAfterARunOfMissesAndHoldsUntilAStartIsFound) {
  // 8 x 8 (a look after 64 / 16 + 1 = 5 misses in a row): the largest error is at (3, 2),
  // colour distance 90 + 60 + 10 = 160 plus its edge value 7.
  const Bitmap source = Bitmap::Filled(8, 8, RgbColour(10, 20, 30));
  Bitmap drawing = source;
  drawing.setColour(3, 2, RgbColour(100, 80, 40));
  std::vector<uint8_t> edges(64, 0);
  edges[2 * 8 + 3] = 7;
  edges[5 * 8 + 5] = 150;  // where source and drawing agree: 150 alone
  ShapeStartExhaustion exhaustion(source, drawing, edges);
  for (int miss = 1; miss < 5; ++miss) EXPECT_FALSE(exhaustion.Exhausted(false, 500)) << miss;
  EXPECT_TRUE(exhaustion.Exhausted(false, 167));  // the fifth miss looks: 167 <= 167

  ShapeStartExhaustion below(source, drawing, edges);
  for (int miss = 1; miss < 5; ++miss) EXPECT_FALSE(below.Exhausted(false, 166));
  EXPECT_FALSE(below.Exhausted(false, 166));  // looked: 167 > 166
  EXPECT_TRUE(below.Exhausted(false, 167));   // the threshold rose to the largest error

  // A found start may have changed the drawing: nothing is known until the next look.
  EXPECT_FALSE(below.Exhausted(true, 1000));
  drawing.setColour(3, 2, RgbColour(10, 20, 30));  // now the largest is the edge value 150
  for (int miss = 1; miss < 5; ++miss) EXPECT_FALSE(below.Exhausted(false, 150));
  EXPECT_TRUE(below.Exhausted(false, 150));
}

}  // namespace
}  // namespace velloria
