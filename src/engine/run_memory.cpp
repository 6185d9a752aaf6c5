/*
 * Estimates a run's peak memory from the style's catalogue cost, the source size, the history copy
 * and the frame, and compares it with what the process can still take. That is the machine's
 * available memory capped by what the address-space limit leaves beside the current mapping.
 * AvailableMemoryForRuns reads that figure, or a source installed in its place. CheckRunMemory
 * turns needed and available into a shortage, and the gigabyte helpers word the refusal.
 */
#include "engine/run_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

#include "engine/machine_memory.h"
#include "engine/style_catalogue.h"
#include "finishing/frame_options.h"
#include "imaging/english_message.h"

namespace velloria {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kGigabyte = 1000000000;

// The bytes of address space this process maps now (/proc/self/statm), or nothing.
std::optional<uint64_t> MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  // The first statm field is the total program size in pages; an unreadable file yields nothing.
  if (!(statm >> pages)) return std::nullopt;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? std::optional<uint64_t>(pages * static_cast<uint64_t>(pageSize))
                      : std::nullopt;
}

// What the address-space limit leaves to map, or nothing when there is no limit.
std::optional<uint64_t> AddressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  const uint64_t mapped = MappedBytes().value_or(0);
  // An unknown mapped size counts as 0, and when the process already maps more than the limit the
  // result is 0 rather than a wrapped-around huge number.
  return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

// Atomic so that a test installing a source and a run reading it may be on different threads;
// nullptr means the process's own figure.
std::atomic<AvailableMemorySource> installedSource{nullptr};

// `bytes` in gigabytes with one decimal (two below 1 GB), rounded up or down.
std::string Gigabytes(uint64_t bytes, bool roundUp) {
  const bool belowOne = bytes < kGigabyte;
  const uint64_t step = belowOne ? kGigabyte / 100 : kGigabyte / 10;  // the last decimal
  // Example: 7,150,000,001 bytes use steps of 100,000,000, giving 72 steps rounded up ("7.2") and
  // 71 rounded down ("7.1"); 350,000,000 bytes give 35 steps of 10,000,000, shown as "0.35".
  const uint64_t steps = roundUp ? bytes / step + (bytes % step != 0) : bytes / step;
  const uint64_t perUnit = belowOne ? 100 : 10;
  char text[32];
  std::snprintf(text, sizeof text, belowOne ? "%llu.%02llu" : "%llu.%llu",
                static_cast<unsigned long long>(steps / perUnit),
                static_cast<unsigned long long>(steps % perUnit));
  return text;
}

}  // namespace

uint64_t EstimatedRunBytes(const StyleInfo& style, int width, int height, bool recordsHistory,
                           int frameMargin) {
  // Negative sizes count as 0, leaving only the fixed part and the frame.
  const uint64_t w = static_cast<uint64_t>(std::max(width, 0));
  const uint64_t h = static_cast<uint64_t>(std::max(height, 0));
  const uint64_t pixels = w * h;
  uint64_t bytes = pixels * style.memory.bytesPerPixel + style.memory.fixedMiB * kMiB;
  // The history keeps a copy of the finished drawing, 3 bytes a pixel.
  if (recordsHistory) bytes += pixels * 3;
  const uint64_t margin = static_cast<uint64_t>(std::clamp(frameMargin, 0, kMarginMax));
  // The margin is added once to each side length; example: 1000 x 800 with margin 50 adds 1050 x
  // 850 - 800,000 = 92,500 pixels, 555,000 bytes.
  bytes += ((w + margin) * (h + margin) - pixels) * 6;
  return bytes;
}

std::optional<uint64_t> MemoryAvailableToProcess() {
  const std::optional<uint64_t> machine = AvailableMemoryBytes();
  const std::optional<uint64_t> addressSpace = AddressSpaceLeft();
  if (machine && addressSpace) return std::min(*machine, *addressSpace);
  return machine ? machine : addressSpace;
}

void InstallAvailableMemorySource(AvailableMemorySource source) { installedSource = source; }

std::optional<uint64_t> AvailableMemoryForRuns() {
  // Read once, so the null test and the call use the same pointer even if another thread installs
  // a source between them.
  const AvailableMemorySource source = installedSource;
  return source != nullptr ? source() : MemoryAvailableToProcess();
}

std::optional<MemoryShortage> CheckRunMemory(uint64_t needed, std::optional<uint64_t> available) {
  // Needing exactly what is available still fits.
  if (!available || needed <= *available) return std::nullopt;
  return MemoryShortage{needed, *available};
}

std::string GigabytesNeeded(uint64_t bytes) { return Gigabytes(bytes, /*roundUp=*/true); }
std::string GigabytesAvailable(uint64_t bytes) { return Gigabytes(bytes, /*roundUp=*/false); }

std::string NotEnoughMemoryForRunMessage(const MemoryShortage& shortage) {
  return FillMessage(
      N_("This drawing needs about %1 GB of memory; %2 GB are available. Make the picture "
         "smaller (Edit > Resize source image...) or close other programs."),
      {GigabytesNeeded(shortage.needed), GigabytesAvailable(shortage.available)});
}

}  // namespace velloria
