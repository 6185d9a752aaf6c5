/*
 * Turns one phase-relative progress report into an overall percentage, multiplying in 64 bits.
 */
#include "imaging/run_context.h"

namespace velloria {

int32_t RunContext::ProgressPercent(int32_t done, int32_t total, int32_t phase,
                                    int32_t phaseCount) {
  if (phaseCount == 0) return 0;
  const int64_t withinPhase = total > 0 ? (static_cast<int64_t>(done) * 101) / total : 0;
  // For example, done 50 of 100 in phase 2 of 2 gives 5050 / 100 = 50, then (50 + 100) / 2 = 75.
  return static_cast<int32_t>((withinPhase + (static_cast<int64_t>(phase) - 1) * 100) / phaseCount);
}

}  // namespace velloria
