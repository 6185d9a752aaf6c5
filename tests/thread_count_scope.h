// Sets the thread count of the filters for one test and gives the machine's count back
// afterwards. Tests of the exact order of progress reports, visits to the message loop and
// stop checks run with one thread: with more, those come between steps of several rows.
#pragma once

#include "imaging/parallel_rows.h"

namespace velloria {

class ThreadCountScope {
 public:
  explicit ThreadCountScope(int threads) { SetThreadCount(threads); }
  ~ThreadCountScope() { SetThreadCount(0); }
  ThreadCountScope(const ThreadCountScope&) = delete;
  ThreadCountScope& operator=(const ThreadCountScope&) = delete;
};

}  // namespace velloria
