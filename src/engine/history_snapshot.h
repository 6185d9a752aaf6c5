// The history's snapshots: a picture packed losslessly, small enough to keep hundreds of
// them. The rows are stored as the difference of each byte to the same channel of the
// pixel before it (flat and gently shaded areas become runs of small numbers) and then
// deflated at the fastest level; unpacking gives back exactly the pixels that were packed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria {

// The packed picture: a small header (format, width, height) and the deflated rows. An
// empty result means the picture could not be packed (empty, or out of memory).
std::vector<uint8_t> PackSnapshot(const Bitmap& picture);

// Unpacks what PackSnapshot made into `picture`. Returns false with a reason when the
// data is not a whole snapshot (the picture is then left as it was).
bool UnpackSnapshot(const std::vector<uint8_t>& packed, Bitmap& picture, std::string* error);

}  // namespace velloria
