// The program's icon: an easel carrying a small painted landscape, with a pencil and a
// paintbrush crossed in front of it. One drawing in a 256-unit square, drawn as PNG at any
// size and written as SVG.
#pragma once

#include <array>
#include <string>

#include "assets/vector_shapes.h"
#include "imaging/bitmap.h"

namespace velloria {

// The pixel sizes a desktop's icon theme asks for.
inline constexpr std::array<int, 9> kAppIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

const VectorPicture& AppIconPicture();

// The icon at size x size pixels, 32-bit with alpha.
Bitmap RenderAppIcon(int size);

// The icon as an SVG document.
std::string AppIconSvg();

}  // namespace velloria
