// ColourMemo: remembers the results of a per-colour computation while one picture is
// processed, so that a colour met again costs a table read instead of the computation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velloria {

// A direct-mapped table from 32-bit keys (a colour blue | green << 8 | red << 16, with
// one more byte on top if needed) to 24-bit results, 2^18 slots (2 MiB). The slot is
// chosen by the low 6 bits of each channel, so close colours, which neighbour each other
// in a picture, share cache lines. A photograph of 12 megapixels holds a few hundred
// thousand colours, most of them repeated within a small area, so the table catches most
// repeats; a colour pushed out of its slot is computed again. Small pictures repeat too
// few colours to pay for the table (see kWorthFrom).
class ColourMemo {
 public:
  // The picture size from which a memo saves more than it costs.
  static constexpr size_t kWorthFrom = size_t{1} << 20;

  ColourMemo() : slots_(size_t{1} << (3 * kBits), 0) {}

  // Access to the table for one pass over a picture. It holds the table's address by
  // value, so that pixel stores (which may alias anything) do not make the compiler
  // fetch it again for every pixel.
  class Lookup {
   public:
    explicit Lookup(uint64_t* slots) : slots_(slots) {}

    // The result for `key`: remembered, or compute() remembered now.
    template <typename Compute>
    uint32_t get(uint32_t key, Compute compute) const {
      constexpr uint32_t kMask = (1u << kBits) - 1;
      uint64_t& slot = slots_[(key & kMask) | ((key >> 8) & kMask) << kBits |
                              ((key >> 16) & kMask) << (2 * kBits)];
      const uint64_t tag = (uint64_t{key} << 8) | 1;  // the low bit marks a used slot
      if ((slot >> 24) == tag) return static_cast<uint32_t>(slot) & 0xFFFFFF;
      const uint32_t result = compute();
      slot = (tag << 24) | result;
      return result;
    }

   private:
    uint64_t* slots_;
  };
  Lookup lookup() { return Lookup(slots_.data()); }

 private:
  static constexpr int kBits = 6;  // bits of each channel that choose the slot
  std::vector<uint64_t> slots_;    // key << 32 | 1 << 24 | result; 0 when unused
};

}  // namespace velloria
