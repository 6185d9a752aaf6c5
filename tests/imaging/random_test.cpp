/*
 * Checks that RandomGenerator advances its 32-bit seed as seed * 134775813 + 1 mod 2^32. Random(n)
 * is the high word of the new seed times n, RandomFloat is the new seed over 2^32, and equal seeds
 * give equal sequences.
 */
#include "imaging/random.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

TEST(RandomGenerator, SeedUpdateIsTheLinearCongruentialStep) {
  RandomGenerator rng(0);
  EXPECT_EQ(rng.next(), 1u);
  EXPECT_EQ(rng.next(), 134775814u);  // 1 * 134775813 + 1
  // 0xFFFFFFFF is -1 mod 2^32, so the step gives -134775813 + 1 = -134775812.
  RandomGenerator wraps(0xFFFFFFFFu);
  // (2^32 - 1) * 134775813 + 1 = -134775813 + 1 (mod 2^32)
  EXPECT_EQ(wraps.next(), static_cast<uint32_t>(0u - 134775812u));
}

TEST(RandomGenerator, RandomIsTheHighWordOfSeedTimesRange) {
  // Seed 1969 advances to 1969 * 134775813 + 1 = 265373575798 mod 2^32 = 3380570742.
  RandomGenerator rng(1969);
  EXPECT_EQ(rng.Random(100), static_cast<int32_t>((3380570742ull * 100) >> 32));
  EXPECT_EQ(rng.seed(), 3380570742u);

  // Random(0) is 0, and the high word of seed * 5 is always below 5.
  RandomGenerator zero(7);
  EXPECT_EQ(zero.Random(0), 0);
  for (int i = 0; i < 1000; ++i) {
    const int v = zero.Random(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
  }
}

TEST(RandomGenerator, FloatDrawIsSeedOverTwoToThe32) {
  RandomGenerator rng(0);
  EXPECT_DOUBLE_EQ(rng.RandomFloat(), 1.0 / 4294967296.0);
  // The largest seed advances to 2^32 - 134775812, so the draw stays below 1.
  RandomGenerator high(0xFFFFFFFFu - 0u);
  const double v = high.RandomFloat();
  EXPECT_GE(v, 0.0);
  EXPECT_LT(v, 1.0);
}

TEST(RandomGenerator, SameSeedSameSequence) {
  RandomGenerator a(69006), b(69006);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Random(360), b.Random(360));
}

}  // namespace
}  // namespace velloria
