// The program-wide random generator: a 32-bit linear congruential sequence.
#pragma once

#include <cstdint>

namespace velloria {

// Every draw first advances the seed: seed := seed * 134775813 + 1 (mod 2^32).
// Random(n) is then (seed * n) shr 32 with the seed unsigned, a value in 0 .. n - 1;
// RandomFloat() is seed / 2^32, in [0, 1). Styles that must not depend on what ran
// before set the seed at their start; the others continue the running sequence.
class RandomGenerator {
 public:
  static constexpr uint32_t kMultiplier = 134775813u;

  explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}

  uint32_t seed() const { return seed_; }
  void setSeed(uint32_t seed) { seed_ = seed; }

  // Advances the seed and returns it.
  uint32_t next() {
    seed_ = seed_ * kMultiplier + 1u;
    return seed_;
  }
  // 0 .. n - 1 for n > 0; 0 for n = 0. A negative n gives n + 1 .. 0, as the
  // product (seed * n) shifted right by 32 does for a negative range.
  int32_t Random(int32_t n) {
    const int64_t product = static_cast<int64_t>(next()) * n;
    return static_cast<int32_t>(product >> 32);
  }
  // seed / 2^32 after advancing: 0 <= value < 1.
  double RandomFloat() { return static_cast<double>(next()) / 4294967296.0; }

 private:
  uint32_t seed_;
};

// The one generator of the program. Runs reach it through their RunContext; the command
// line's --seed and the start-up clock seed set it.
RandomGenerator& ProgramRandom();

}  // namespace velloria
