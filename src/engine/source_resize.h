// Resizing the source (with the drawing) to a size the user typed: the proportional size
// rules of the resize window, the checks that refuse a size before anything changes, and
// the resize itself as one history step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/history.h"
#include "engine/machine_memory.h"
#include "engine/workspace.h"

namespace velloria {

// The smallest side a resized source may have (the program divides by the source size).
inline constexpr int kMinResizeSide = 2;
// A typed size may be at most this many times the current one, in pixels or percent.
inline constexpr int kResizeMaxFactor = 3;
inline constexpr int kResizeMaxPercent = 100 * kResizeMaxFactor;

// True when every character is a decimal digit (an empty text counts as a number).
bool IsDigitsOnly(const std::string& text);

// The other side in proportion: side * 1000 / sourceSide * otherSourceSide / 1000, in
// integer arithmetic in that order (0 when sourceSide is 0).
int ProportionalSide(int side, int sourceSide, int otherSourceSide);
// side * 100 / sourceSide (0 when sourceSide is 0).
int PercentOfSide(int side, int sourceSide);

// What a resize to width x height needs beyond what is held now: the new source, the new
// drawing and the history's compressed snapshots, with room for the working copies.
uint64_t ResizeMemoryNeed(int width, int height);

// Why width x height cannot be applied (empty when it can): a side under 2 pixels, a size
// over the picture limits, or a need beyond `availableBytes` (when known).
std::string ResizeRefusal(int width, int height, std::optional<uint64_t> availableBytes);

// Resizes source and drawing to width x height after ResizeRefusal (with the memory the
// system reports) and stores both pictures as one history step. On a refusal, or when an
// allocation fails, returns false with the reason in `error` and nothing has changed. When
// only the history step cannot be stored, the pictures keep their new size and the reason
// is returned all the same.
bool ResizeSourceWithHistory(Workspace& ws, History& history, int width, int height,
                             const std::string& caption, std::string* error);

}  // namespace velloria
