// ParallelRows: splits the rows of a pass that draws no random numbers over the cores.
//
// The rows 0..height-1 are cut into contiguous bands, one per thread, and fn(y0, y1) is
// called once per band [y0, y1) — the bands cover every row exactly once. The calling
// thread works on a band too and returns when every band is done. A pass gives the same
// bytes whatever the split as long as each band writes only its own rows and reads only
// what no other band writes.
//
// With one thread (or one row) fn(0, height) runs on the calling thread: the one-thread
// program runs exactly the serial code. A call made from inside a band, or while another
// thread's pass holds the workers, also runs serially on its caller: passes nest and run
// side by side without waiting for each other, and nothing is locked while no pass runs.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

namespace velloria {

// More threads than this gain nothing for row passes and only cost stacks.
inline constexpr int kMostThreads = 64;

// The number of threads passes use: the count set by SetThreadCount, or the machine's
// cores when none is set (0).
int ThreadCount();
// Sets the process-wide thread count; 0 (or less) returns to the machine's cores. Takes
// effect from the next pass.
void SetThreadCount(int threads);
// The machine's cores (at least 1).
int MachineThreadCount();

// How many bands ParallelRows would cut `height` rows into with the current thread count
// (1 when the pass would run serially on its caller).
int RowBandCount(int height);

namespace detail {
using BandFunction = void (*)(void* state, int y0, int y1);
void RunRowBands(int height, BandFunction band, void* state);
}  // namespace detail

template <typename Fn>
void ParallelRows(int height, Fn&& fn) {
  if (height <= 0) return;
  using Callable = std::remove_reference_t<Fn>;
  detail::RunRowBands(
      height, [](void* state, int y0, int y1) { (*static_cast<Callable*>(state))(y0, y1); },
      const_cast<void*>(static_cast<const void*>(&fn)));
}

// For loops that report progress, serve the window or honour a stop between their items
// (rows, columns, tile rows): runs items 0..count-1 in steps. Before each step
// checkpoint(i0, i1) runs on the calling thread for the step's items [i0, i1); returning
// false ends the loop there, and ParallelSteps returns false. The items of a step are
// split over the threads with work(i0, i1). With one thread each step is one item, so the
// checkpoint comes before every item as in a plain serial loop; with more, a step gives
// each thread `itemsPerThread` items.
template <typename Work, typename Checkpoint>
bool ParallelSteps(int count, int itemsPerThread, Work&& work, Checkpoint&& checkpoint) {
  const int bands = RowBandCount(count);
  const int step = bands <= 1 ? 1 : bands * std::max(itemsPerThread, 1);
  for (int i = 0; i < count; i += step) {
    const int end = std::min(count, i + step);
    if (!checkpoint(i, end)) return false;
    if (end - i == 1)
      work(i, end);
    else
      ParallelRows(end - i, [&](int a, int b) { work(i + a, i + b); });
  }
  return true;
}

}  // namespace velloria
