/*
 * Computes edge angles and caches all 511 x 511 of them in a function-local static vector, filled
 * by a lambda on the first call, so Direction only reads precomputed values.
 */
#include "styles/direction_table.h"

#include <cmath>
#include <vector>

namespace velloria {

double DirectionAngle(int gx, int gy) {
  if (gx == 0) return 3.14159;
  return std::atan(static_cast<double>(gy) / static_cast<double>(gx)) + 1.5707;
}

const double* DirectionTable() {
  static const std::vector<double> table = [] {
    std::vector<double> t(static_cast<size_t>(kDirectionSide) * kDirectionSide);
    for (int i = -kDirectionRange; i <= kDirectionRange; ++i)
      for (int j = -kDirectionRange; j <= kDirectionRange; ++j)
        t[(i + kDirectionRange) * kDirectionSide + (j + kDirectionRange)] = DirectionAngle(i, j);
    return t;
  }();
  return table.data();
}

}  // namespace velloria
