// The selection networks of the median filter, checked on every input of zeros and ones:
// a network of min/max steps that puts the median of every 0-1 input on its middle wire
// does so for every input (the 0-1 principle). And the column runs built on them, with
// vectors of sixteen rows and (where the processor has them) of thirty-two.

#include "imaging/median_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "filter_reference.h"
#include "imaging/median_columns.h"

namespace velloria::median_network {
namespace {

// Runs the network on 64 inputs at once: bit l of wire i is value i of input l, min is
// AND and max is OR.
template <int kValues>
uint64_t MiddleWire(uint64_t (&wires)[kValues]) {
  const Network& network = kMedianNetwork<kValues>;
  for (int k = 0; k < network.size; ++k) {
    const Comparator& c = network.comparators[k];
    const uint64_t low = wires[c.low] & wires[c.high], high = wires[c.low] | wires[c.high];
    wires[c.low] = low;
    wires[c.high] = high;
  }
  return wires[kValues / 2];
}

template <int kValues>
void CheckEveryZeroOneInput() {
  static_assert(kValues > 6);
  // Input number p = 64 * word + l has value i = bit i of p. Within a word bits 0..5 come
  // from l, the others from the word number.
  constexpr uint64_t kLowBits[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                    0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                    0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  // atLeast[t]: the lanes l with at least t ones among their six low bits.
  uint64_t atLeast[8] = {};
  for (int t = 0; t < 8; ++t)
    for (int l = 0; l < 64; ++l)
      if (std::popcount(static_cast<unsigned>(l)) >= t) atLeast[t] |= uint64_t{1} << l;
  // The middle value (rank n div 2) is 1 when at most n div 2 values are 0.
  constexpr int kOnesNeeded = kValues - kValues / 2;
  for (uint64_t word = 0; word < (uint64_t{1} << (kValues - 6)); ++word) {
    uint64_t wires[kValues];
    for (int i = 0; i < 6; ++i) wires[i] = kLowBits[i];
    for (int i = 6; i < kValues; ++i) wires[i] = (word >> (i - 6)) & 1 ? ~uint64_t{0} : 0;
    const int fromWord = std::popcount(word);
    const int stillNeeded = std::max(kOnesNeeded - fromWord, 0);
    const uint64_t expected = stillNeeded > 6 ? 0 : atLeast[stillNeeded];
    ASSERT_EQ(MiddleWire<kValues>(wires), expected) << "word " << word;
  }
}

TEST(MedianNetwork, NineValues) { CheckEveryZeroOneInput<9>(); }
TEST(MedianNetwork, TwentyFiveValues) { CheckEveryZeroOneInput<25>(); }

TEST(NetworkMedianColumns, RunsOfSixteenAndThirtyTwoRowsMatchSortedWindows) {
  const int width = 45, height = 77;
  for (bool wide : {false, true})
    for (int radius : {1, 2}) {
      const Bitmap original = testing::RandomPicture(width, height, 900 + radius);
      Bitmap result(width, height);
      MedianJob job;
      job.width = width;
      job.height = height;
      job.radius = radius;
      for (int y = 0; y < height; ++y) {
        job.in.push_back(original.row(y));
        job.out.push_back(result.row(y));
      }
      NetworkMedianColumns columns(job, wide);
      for (int x = 0; x < width; ++x) columns.column(x);
      EXPECT_EQ(result, testing::MedianReference(original, 2 * radius + 1))
          << "wide " << wide << " radius " << radius;
    }
}

}  // namespace
}  // namespace velloria::median_network
