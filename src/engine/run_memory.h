// Whether a drawing run fits in memory: the peak a style's run needs for a source of a given
// size (from the memory cost in its catalogue row), the memory the process can still take,
// and the decision between them. A run that would not fit is refused before it starts, so
// that it neither ends half-drawn with memory exhausted nor gets the process killed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velloria {

struct StyleInfo;

// What a run of one style takes at its peak, measured with the frame and a caption on:
// `bytesPerPixel` for every pixel of the source (the source, the drawing, the style's working
// copies, edge maps and stroke buffers, the finishing steps) plus `fixedMiB` mebibytes.
struct RunMemoryCost {
  uint16_t bytesPerPixel;
  uint16_t fixedMiB;
};

// The peak bytes a run of `style` needs for a width x height source. A run that records its
// drawing in the history needs one more copy of it; a frame `frameMargin` pixels wide (0: no
// frame) needs the margin's pixels twice more, in the framed picture and its working copy.
uint64_t EstimatedRunBytes(const StyleInfo& style, int width, int height, bool recordsHistory,
                           int frameMargin = 0);

// The bytes this process can still take: the smaller of the machine's available memory and
// what its address-space limit (ulimit -v) leaves beside what it already maps. Nothing when
// neither is known.
std::optional<uint64_t> MemoryAvailableToProcess();

// Where a run learns the memory available; MemoryAvailableToProcess unless a test installed
// another source (nullptr restores it).
using AvailableMemorySource = std::optional<uint64_t> (*)();
void InstallAvailableMemorySource(AvailableMemorySource source);
std::optional<uint64_t> AvailableMemoryForRuns();

// A run that does not fit: what it needs and what is available, in bytes.
struct MemoryShortage {
  uint64_t needed = 0;
  uint64_t available = 0;
};

// The shortage when `needed` exceeds `available`; nothing when it fits or when the available
// memory is unknown (the run is then allowed).
std::optional<MemoryShortage> CheckRunMemory(uint64_t needed, std::optional<uint64_t> available);

// A byte count in gigabytes as the message shows it: one decimal ("7.2"), two below 1 GB
// ("0.35"), rounded up for what is needed and down for what is available so that the two
// never look equal when the run is refused.
std::string GigabytesNeeded(uint64_t bytes);
std::string GigabytesAvailable(uint64_t bytes);

// The refusal in English: "This drawing needs about 7.2 GB of memory; 3.1 GB are
// available. Make the picture smaller (Image > Resize) or close other programs."
std::string NotEnoughMemoryForRunMessage(const MemoryShortage& shortage);

}  // namespace velloria
