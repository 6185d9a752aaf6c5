/*
 * Covers the size arithmetic of the resize window, a memory estimate and the resize itself.
 * ResizeRefusal combines the size minimum, the picture limits and the memory estimate.
 * ResizeSourceWithHistory calls it first. It then builds both stretched pictures before swapping
 * them into the workspace and records them as one history step.
 */
#include "engine/source_resize.h"

#include <fstream>
#include <new>
#include <sstream>
#include <utility>

#include "engine/drawing_run.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"
#include "imaging/resample.h"

namespace velloria {

namespace {
constexpr uint64_t kBytesPerPixel = 3;
// The new source and drawing, one working copy, and the history's JPEG snapshots with
// their encode buffers (well under one picture each).
constexpr uint64_t kPicturesHeld = 4;
}  // namespace

bool IsDigitsOnly(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int ProportionalSide(int side, int sourceSide, int otherSourceSide) {
  if (sourceSide == 0) return 0;
  // Scaling by 1000 first keeps three decimal places of the ratio in integer arithmetic, and
  // int64_t avoids overflow. Example: side 333, sourceSide 1000, other 750 gives 333 * 750 / 1000
  // = 249, truncated from 249.75.
  const int64_t scaled = int64_t{side} * 1000 / sourceSide;
  return static_cast<int>(scaled * otherSourceSide / 1000);
}

int PercentOfSide(int side, int sourceSide) {
  if (sourceSide == 0) return 0;
  // Example: 1500 of 1000 gives 150.
  return static_cast<int>(int64_t{side} * 100 / sourceSide);
}

uint64_t ResizeMemoryNeed(int width, int height) {
  // A negative side counts as 0. Example: 1000 x 1000 needs 1000 * 1000 * 3 * 4 = 12,000,000
  // bytes.
  return uint64_t(width > 0 ? width : 0) * uint64_t(height > 0 ? height : 0) * kBytesPerPixel *
         kPicturesHeld;
}

std::string ResizeRefusal(int width, int height, std::optional<uint64_t> availableBytes) {
  // The checks run in this order and the first failure's message wins; the memory check is skipped
  // when the available bytes are unknown.
  if (width < kMinResizeSide || height < kMinResizeSide) {
    return N_("The new size must be at least 2 x 2 pixels.");
  }
  if (!WithinPictureLimits(width, height)) return kPictureTooLarge;
  if (availableBytes && ResizeMemoryNeed(width, height) > *availableBytes) {
    return kNotEnoughMemoryMessage;
  }
  return {};
}

bool ResizeSourceWithHistory(Workspace& ws, History& history, int width, int height,
                             const std::string& caption, std::string* error) {
  auto fail = [error](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (ws.Source.empty()) return fail(N_("There is no source picture to resize."));
  if (std::string refusal = ResizeRefusal(width, height, AvailableMemoryBytes());
      !refusal.empty()) {
    return fail(refusal);
  }
  try {
    // Both new pictures are fully built before either swap, so a failed allocation here leaves the
    // workspace untouched.
    Bitmap source(width, height);
    BilinearStretch(ws.Source, source);
    Bitmap drawing(width, height);
    BilinearStretch(ws.Drawing, drawing);
    // After the swaps the old pictures sit in the locals until the try block ends, so both sizes
    // are held during the history save.
    std::swap(ws.Source, source);
    std::swap(ws.Drawing, drawing);
    ws.UpdateSizes();
    std::string historyError;
    if (!history.SaveToHistory(ws, History::kBothSteps, caption, &historyError)) {
      // An empty history message is reported as the memory message.
      return fail(historyError.empty() ? kNotEnoughMemoryMessage : historyError);
    }
  } catch (const std::bad_alloc&) {
    return fail(kNotEnoughMemoryMessage);
  }
  return true;
}

}  // namespace velloria
