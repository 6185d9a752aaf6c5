// Selection networks for the median of a small window, run on sixteen windows at once.
//
// The network is Batcher's odd-even merge sort for the next power of two, cut down to what
// the middle output needs: the inputs beyond the real values stand for +infinity, so every
// comparator that touches them does nothing and goes, and so does every comparator whose
// outputs never reach the middle wire (a comparator whose one output is not needed keeps
// only its min or its max). What is left puts the value of rank n div 2 of the n inputs on
// wire n div 2, exactly, for byte values with repeats as for any others.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace velloria::median_network {

struct Comparator {
  int low = 0, high = 0;                 // wires; afterwards low holds the min, high the max
  bool keepLow = true, keepHigh = true;  // whether the min, the max is used later
};

constexpr int kMaxComparators = 1024;

struct Network {
  std::array<Comparator, kMaxComparators> comparators{};
  int size = 0;
};

// The median network for `values` inputs (at most 64).
constexpr Network MakeMedianNetwork(int values) {
  int wires = 1;
  while (wires < values) wires *= 2;
  std::array<Comparator, kMaxComparators> sorting{};
  int count = 0;
  // Batcher's odd-even merge sort: merges runs of p wires, comparing wires k apart.
  for (int p = 1; p < wires; p *= 2)
    for (int k = p; k >= 1; k /= 2)
      for (int j = k % p; j + k < wires; j += 2 * k)
        for (int i = 0; i < std::min(k, wires - j - k); ++i)
          if ((i + j) / (p * 2) == (i + j + k) / (p * 2))
            sorting[count++] = Comparator{i + j, i + j + k, true, true};

  // Wires from `values` up hold +infinity. Every comparator's low wire lies below its high
  // wire, so one with +infinity on its high wire changes nothing and +infinity never moves.
  std::array<Comparator, kMaxComparators> real{};
  int realCount = 0;
  for (int i = 0; i < count; ++i)
    if (sorting[i].high < values) real[realCount++] = sorting[i];

  // Walk back from the middle wire keeping what it depends on.
  std::array<bool, kMaxComparators> needed{};
  needed[values / 2] = true;
  std::array<Comparator, kMaxComparators> kept{};
  int keptCount = 0;
  for (int i = realCount - 1; i >= 0; --i) {
    Comparator c = real[i];
    c.keepLow = needed[c.low];
    c.keepHigh = needed[c.high];
    if (!c.keepLow && !c.keepHigh) continue;
    needed[c.low] = needed[c.high] = true;
    kept[keptCount++] = c;
  }
  Network network;
  for (int i = 0; i < keptCount; ++i) network.comparators[i] = kept[keptCount - 1 - i];
  network.size = keptCount;
  return network;
}

template <int kValues>
inline constexpr Network kMedianNetwork = MakeMedianNetwork(kValues);

// Sixteen or thirty-two bytes: one value from each of as many windows.
typedef uint8_t Lanes16 __attribute__((vector_size(16)));
typedef uint8_t Lanes32 __attribute__((vector_size(32)));

// The steps are forced inline so that they take the instruction set of the function they
// are run from (see median_network.cpp).
template <int kValues, size_t I, typename Lanes>
[[gnu::always_inline]] inline void Compare(Lanes* wires) {
  constexpr Comparator c = kMedianNetwork<kValues>.comparators[I];
  const Lanes a = wires[c.low], b = wires[c.high];
  if constexpr (c.keepLow) wires[c.low] = a < b ? a : b;
  if constexpr (c.keepHigh) wires[c.high] = a < b ? b : a;
}

template <int kValues, typename Lanes, size_t... I>
[[gnu::always_inline]] inline void Run(Lanes* wires, std::index_sequence<I...>) {
  (Compare<kValues, I>(wires), ...);
}

// Puts the medians of a row of windows of kValues values each on wires[kValues / 2]:
// wires[k] holds value k of every window. The other wires are overwritten.
template <int kValues, typename Lanes>
[[gnu::always_inline]] inline void Median(Lanes* wires) {
  Run<kValues>(wires, std::make_index_sequence<kMedianNetwork<kValues>.size>{});
}

}  // namespace velloria::median_network
