// The row pool: every row exactly once, nested and concurrent passes, failures.
#include "imaging/parallel_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "thread_count_scope.h"

namespace velloria {
namespace {

// Half-open row range [y0, y1) as handed to one band callback.
struct Band {
  int y0, y1;
};

// Which bands a pass over `height` rows is cut into, and how often each row was visited.
std::vector<int> RowVisits(int height, std::vector<Band>* bands = nullptr) {
  // One atomic counter per row, because bands run on different threads; the vector is sized once,
  // since atomics cannot be copied or moved.
  std::vector<std::atomic<int>> visits(height);
  // Guards the shared band list; bands may append in any order.
  std::mutex bandsMutex;
  ParallelRows(height, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) visits[y].fetch_add(1);
    if (bands != nullptr) {
      std::lock_guard<std::mutex> lock(bandsMutex);
      bands->push_back({y0, y1});
    }
  });
  std::vector<int> counts;
  for (const auto& v : visits) counts.push_back(v.load());
  return counts;
}

// For 1 to 5 threads and heights 1 to 40, every row must be visited exactly once and the pass cut
// into min(threads, height) non-empty bands. For example, 3 threads over 2 rows give 2 bands, not
// 3.
TEST(ParallelRows, EveryRowOnceForAnyHeightAndThreadCount) {
  for (int threads = 1; threads <= 5; ++threads) {
    const ThreadCountScope scope(threads);
    for (int height = 1; height <= 40; ++height) {
      std::vector<Band> bands;
      EXPECT_EQ(RowVisits(height, &bands), std::vector<int>(height, 1))
          << threads << " threads, height " << height;
      EXPECT_EQ(static_cast<int>(bands.size()), std::min(threads, height))
          << threads << " threads, height " << height;
      for (const Band& b : bands) EXPECT_LT(b.y0, b.y1);
    }
  }
}

// With one thread, the whole height arrives as a single band [0, 57) run on the caller's own
// thread.
TEST(ParallelRows, OneThreadIsOneCallOnTheCallingThread) {
  const ThreadCountScope scope(1);
  std::vector<Band> bands;
  std::thread::id ranOn;
  ParallelRows(57, [&](int y0, int y1) {
    bands.push_back({y0, y1});
    ranOn = std::this_thread::get_id();
  });
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].y0, 0);
  EXPECT_EQ(bands[0].y1, 57);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A zero or negative height must not call the band function at all.
TEST(ParallelRows, NoRowsNoCall) {
  const ThreadCountScope scope(3);
  int calls = 0;
  ParallelRows(0, [&](int, int) { ++calls; });
  ParallelRows(-4, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Each of the 9 outer rows starts an inner pass of 11 rows. The inner pass must arrive as one call
// covering all 11 rows on the band's own thread, giving 9 calls and 99 rows.
TEST(ParallelRows, PassInsideABandRunsSeriallyOnThatThread) {
  const ThreadCountScope scope(3);
  std::atomic<int> innerCalls{0}, innerRows{0}, foreignThreads{0};
  ParallelRows(9, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::thread::id band = std::this_thread::get_id();
      ParallelRows(11, [&](int i0, int i1) {
        innerCalls.fetch_add(1);
        innerRows.fetch_add(i1 - i0);
        if (std::this_thread::get_id() != band) foreignThreads.fetch_add(1);
      });
    }
  });
  EXPECT_EQ(innerCalls.load(), 9);
  EXPECT_EQ(innerRows.load(), 9 * 11);
  EXPECT_EQ(foreignThreads.load(), 0);
}

// Four callers each run 200 passes of height 23 at the same time; any pass that misses or repeats
// a row counts as wrong.
TEST(ParallelRows, PassesFromSeveralThreadsAtOnceAllFinish) {
  const ThreadCountScope scope(3);
  constexpr int kCallers = 4, kPasses = 200, kHeight = 23;
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&] {
      for (int pass = 0; pass < kPasses; ++pass)
        if (RowVisits(kHeight) != std::vector<int>(kHeight, 1)) wrong.fetch_add(1);
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Every band except the first (y0 > 0) throws. The exception must reach the caller, and a later
// pass must still cover all 30 rows.
TEST(ParallelRows, AFailingBandReachesTheCallerAndThePoolGoesOn) {
  const ThreadCountScope scope(3);
  EXPECT_THROW(ParallelRows(30,
                            [](int y0, int) {
                              if (y0 > 0) throw std::runtime_error("band failed");
                            }),
               std::runtime_error);
  EXPECT_EQ(RowVisits(30), std::vector<int>(30, 1));
}

// Zero and negative counts select the machine's count, and 1000 is clamped to kMostThreads. The
// final call puts the count back to 0 so later tests do not run with 2 threads.
TEST(ThreadCount, ZeroMeansTheMachineAndLargeCountsAreCapped) {
  SetThreadCount(0);
  EXPECT_EQ(ThreadCount(), MachineThreadCount());
  EXPECT_GE(MachineThreadCount(), 1);
  SetThreadCount(-3);
  EXPECT_EQ(ThreadCount(), MachineThreadCount());
  SetThreadCount(1000);
  EXPECT_EQ(ThreadCount(), kMostThreads);
  SetThreadCount(2);
  EXPECT_EQ(ThreadCount(), 2);
  SetThreadCount(0);
}

}  // namespace
}  // namespace velloria
