// Integer and rounding conventions shared by all pixel code.
#pragma once

#include <cmath>
#include <cstdint>

namespace velloria {

// C++ integer division already truncates toward zero and % is the matching remainder,
// so `a / b` and `a % b` are the `div` and `mod` of the pixel formulas.

// Clamps a channel value into 0..255.
constexpr int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
constexpr int64_t Clamp255(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Round: nearest integer, ties to the even integer (banker's rounding).
inline int64_t Round(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
inline int32_t Round32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Trunc drops the fraction toward zero; Floor goes down.
inline int64_t Trunc(double v) { return static_cast<int64_t>(std::trunc(v)); }
inline int64_t Floor(double v) { return static_cast<int64_t>(std::floor(v)); }

// The two grey levels the toolkit uses.
constexpr int GreyMean(int r, int g, int b) { return (r + g + b) / 3; }
constexpr int GreyLuma(int r, int g, int b) { return (30 * r + 59 * g + 11 * b) / 100; }

}  // namespace velloria
