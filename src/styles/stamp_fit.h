// How well one brush mark fits the guide picture under it, for marks that lie wholly
// inside the guide (the engine's common case), evaluated sixteen pixels at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria {

// The mean guide colour under a mark and its weighted colour error.
struct StampFit {
  int32_t error;
  uint8_t red, green, blue;
};

// The guide split into blue, green and red planes, each row padded so that a window row
// may be read sixteen bytes at a time past its end.
class GuidePlanes {
 public:
  explicit GuidePlanes(const Bitmap& guide);
  const uint8_t* at(int channel, int x, int y) const {
    return planes_[channel].data() + static_cast<size_t>(y) * pitch_ + x;
  }

 private:
  size_t pitch_;
  std::vector<uint8_t> planes_[3];
};

// A square brush as sixteen-pixel groups per row: a paint mask (red below 245) and the
// darkness 255 - red of the paint pixels (0 elsewhere and past the side).
class MarkLanes {
 public:
  explicit MarkLanes(const Bitmap& brush);
  int side() const { return side_; }
  int groups() const { return groups_; }
  int paintCount() const { return paintCount_; }
  const uint8_t* mask(int v, int g) const {
    return mask_.data() + (static_cast<size_t>(v) * groups_ + g) * 16;
  }
  const uint16_t* weight(int v, int g) const {
    return weight_.data() + (static_cast<size_t>(v) * groups_ + g) * 16;
  }

 private:
  int side_ = 0, groups_ = 0, paintCount_ = 0;
  std::vector<uint8_t> mask_;     // 0xFF where the pixel carries paint
  std::vector<uint16_t> weight_;  // darkness * 32 where it carries paint
};

// The fit of the mark centred on (x, y) when its whole square and one more column and row
// lie inside the guide (x - H >= 0, y - H >= 0, x + H <= W - 1, y + H <= H - 1): the mean
// is the truncated per-channel average over the paint pixels, the error the sum over them
// of ((|dR| + |dG| + |dB|) * darkness) >> 5.
StampFit FitInside(const GuidePlanes& guide, const MarkLanes& mark, int x, int y);

}  // namespace velloria
