// Row kernels of EnhanceColours and BoostHlsColours that work on sixteen pixels at once
// (AVX2 on x86-64), over the per-pair entries of hls_detail.h.
#pragma once

#include <cstdint>

namespace velloria::hls_lanes {

// Whether the sixteen-pixel kernels can run: the processor has AVX2 and they are allowed.
bool Available();

// Allows or forbids the sixteen-pixel kernels (allowed at start). Tests forbid them to run
// the portable per-pixel code on a processor that has AVX2.
void Allow(bool allowed);

// One row of `width` 24-bit pixels from `in` to `out` (which may be `in`) through the
// EnhanceColours or BoostHlsColours entries of hls_detail.h. Only when Available().
void EnhanceRow(const uint8_t* in, uint8_t* out, int width, const uint32_t* entries);
void BoostRow(const uint8_t* in, uint8_t* out, int width, const uint32_t* entries);

}  // namespace velloria::hls_lanes
