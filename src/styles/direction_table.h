// The edge-direction table: for Sobel gradients Gx = i and Gy = j, each in -255..255,
// the angle arctan(j / i) + 1.5707, or 3.14159 when i = 0 (both constants as they stand,
// not pi/2 and pi). 511 x 511 doubles, row-major with i selecting the row; built once,
// on first use.
#pragma once

namespace velloria {

inline constexpr int kDirectionRange = 255;
inline constexpr int kDirectionSide = 2 * kDirectionRange + 1;  // 511

// The whole table; element (i, j) is at (i + 255) * 511 + (j + 255).
const double* DirectionTable();

// The angle arctan(gy / gx) + 1.5707 (3.14159 for gx = 0) as the formula gives it; the
// table holds exactly these values.
double DirectionAngle(int gx, int gy);

// The table's element for gx, gy in -255..255.
inline double Direction(int gx, int gy) {
  return DirectionTable()[(gx + kDirectionRange) * kDirectionSide + (gy + kDirectionRange)];
}

}  // namespace velloria
