// Small fixed-width vectors for the whole-row loops of the filters. These are the GCC and
// Clang vector extensions: the compiler maps them onto the machine's vector registers
// (SSE2, NEON) at the project's -O2, where it would not vectorize plain loops itself.
#pragma once

#include <cstdint>
#include <cstring>

namespace velloria::lanes {

typedef int16_t I16x8 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));

// Unaligned loads and stores of a whole vector.
template <typename V, typename T>
inline V Load(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename V, typename T>
inline void Store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

// Eight bytes widened to eight 16-bit lanes.
template <typename V>
inline V LoadWidened(const uint8_t* p) {
  return __builtin_convertvector(Load<U8x8>(p), V);
}

// Eight 16-bit lanes narrowed to bytes (the values must fit).
template <typename V>
inline void StoreNarrowed(uint8_t* p, const V& v) {
  Store(p, __builtin_convertvector(v, U8x8));
}

}  // namespace velloria::lanes
