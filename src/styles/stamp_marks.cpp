#include "styles/stamp_marks.h"

#include <cstdlib>

#include "imaging/canvas.h"
#include "imaging/colour.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

namespace velloria {

void StampMark::StretchFrom(const Bitmap& picture, int size) {
  size_ = size;
  picture_ = Bitmap::Filled(size, size, kWhite);
  Canvas(picture_).stretchDraw({0, 0, size, size}, picture);
  CollectInk();
}

bool StampMark::TurnFrom(const Bitmap& picture, int size, int angle, RunContext& ctx) {
  size_ = size;
  if (picture_.width() != size || picture_.height() != size) picture_ = Bitmap(size, size);
  BilinearStretch(picture, picture_);
  if (!RotateBitmap24(picture_, turned_, angle, ctx) || ctx.StopRequested) {
    CollectInk();
    return false;
  }
  const int left = (turned_.width() - size) / 2;
  const int top = (turned_.height() - size) / 2;
  Canvas(picture_).copyRect({0, 0, size - 1, size - 1}, turned_, {left, top, left + size, top + size});
  CollectInk();
  return true;
}

void StampMark::CollectInk() {
  ink_.clear();
  for (int v = 0; v < size_; ++v) {
    const uint8_t* p = picture_.row(v);
    for (int u = 0; u < size_; ++u, p += 3) {
      if (p[2] >= 250) continue;
      const bool inner = u >= 1 && v >= 1 && u <= size_ - 2 && v <= size_ - 2;
      ink_.push_back({u, v, p[2], inner});
    }
  }
}

Stamp::Stamp(const Bitmap& source, Bitmap& drawing, const StampMark& mark, int x, int y)
    : source_(source), drawing_(drawing), mark_(mark), left_(x - mark.size() / 2), top_(y - mark.size() / 2) {}

template <typename Visit>
void Stamp::ForInkInside(Visit&& visit) const {
  const int w = source_.width();
  const int h = source_.height();
  const bool whole = left_ >= 0 && top_ >= 0 && left_ + mark_.size() <= w && top_ + mark_.size() <= h;
  for (const StampMark::Ink& ink : mark_.ink()) {
    const int X = left_ + ink.dx;
    const int Y = top_ + ink.dy;
    if (!whole && (X < 0 || Y < 0 || X >= w || Y >= h)) continue;
    const size_t offset = static_cast<size_t>(Y) * source_.stride() + static_cast<size_t>(X) * 3;
    if (!visit(ink, X, Y, offset)) return;
  }
}

void Stamp::ComputeMean() {
  const int w = source_.width();
  const int h = source_.height();
  const uint8_t* s = source_.data();
  int64_t sum[3] = {0, 0, 0};
  int64_t count = 0;
  ForInkInside([&](const StampMark::Ink&, int X, int Y, size_t offset) {
    if (X > 0 && Y > 0 && X < w - 1 && Y < h - 1) {
      sum[0] += s[offset];
      sum[1] += s[offset + 1];
      sum[2] += s[offset + 2];
      ++count;
    }
    return true;
  });
  for (int c = 0; c < 3; ++c) mean_[c] = count > 0 ? static_cast<int>(sum[c] / count) : 0;
}

int64_t Stamp::CurrentError() const {
  const uint8_t* s = source_.data();
  const uint8_t* d = drawing_.data();
  int64_t error = 0;
  ForInkInside([&](const StampMark::Ink&, int, int, size_t offset) {
    error += std::abs(s[offset] - d[offset]) + std::abs(s[offset + 1] - d[offset + 1]) +
             std::abs(s[offset + 2] - d[offset + 2]);
    return true;
  });
  return error;
}

int64_t Stamp::CandidateError(int64_t limit) const {
  const uint8_t* s = source_.data();
  const uint8_t* d = drawing_.data();
  int64_t error = 0;
  ForInkInside([&](const StampMark::Ink& ink, int, int, size_t offset) {
    for (int c = 0; c < 3; ++c) {
      const int patch = ink.painted ? Painted(ink, d[offset + c], c) : d[offset + c];
      error += std::abs(s[offset + c] - patch);
    }
    return error < limit;
  });
  return error;
}

void Stamp::Apply() {
  uint8_t* d = drawing_.data();
  ForInkInside([&](const StampMark::Ink& ink, int, int, size_t offset) {
    if (ink.painted)
      for (int c = 0; c < 3; ++c) d[offset + c] = Painted(ink, d[offset + c], c);
    return true;
  });
}

}  // namespace velloria
