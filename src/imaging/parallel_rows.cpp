// The worker pool behind ParallelRows.
//
// The workers are started the first time a pass needs them and then wait for work. A pass
// takes the pool with an atomic flag (a pass that finds it taken runs serially on its own
// thread), publishes one job under the pool's mutex, works on bands itself and waits until
// the last band is done. Each job is its own shared object: a worker that wakes late keeps
// the job it saw alive, finds its bands all taken and goes back to sleep, so it can never
// run a band of a later job with an earlier job's function.

#include "imaging/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velloria {
namespace {

std::atomic<int> chosenThreadCount{0};

// Set on the pool's workers for good, and on a calling thread while it works on a band:
// passes started there run serially.
thread_local bool insideBand = false;

struct Job {
  detail::BandFunction band = nullptr;
  void* state = nullptr;
  int height = 0;
  int bands = 0;
  std::atomic<int> nextBand{0};
  std::atomic<int> pendingBands{0};
  std::mutex errorMutex;
  std::exception_ptr error;

  // Rows of band b: the first height % bands bands take one row more.
  void RunBand(int b) {
    const int base = height / bands, extra = height % bands;
    const int y0 = b * base + std::min(b, extra);
    const int y1 = y0 + base + (b < extra ? 1 : 0);
    try {
      band(state, y0, y1);
    } catch (...) {
      std::lock_guard<std::mutex> lock(errorMutex);
      if (!error) error = std::current_exception();
    }
  }
};

class RowPool {
 public:
  ~RowPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quitting_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  // Runs the job's bands on the workers and the calling thread; false when another pass
  // holds the pool (the caller then runs serially).
  bool TryRun(const std::shared_ptr<Job>& job) {
    bool expected = false;
    if (!busy_.compare_exchange_strong(expected, true, std::memory_order_acquire)) return false;
    try {
      StartWorkers(job->bands - 1);
    } catch (...) {  // no thread could be started: the caller runs serially
      busy_.store(false, std::memory_order_release);
      return false;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      current_ = job;
      ++generation_;
    }
    wake_.notify_all();

    insideBand = true;
    TakeBands(*job);
    insideBand = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&job] { return job->pendingBands.load(std::memory_order_acquire) == 0; });
      current_.reset();
    }
    busy_.store(false, std::memory_order_release);
    return true;
  }

 private:
  // Called while the pool is held, so only one thread grows the list.
  void StartWorkers(int wanted) {
    while (static_cast<int>(workers_.size()) < wanted)
      workers_.emplace_back([this] { WorkerLoop(); });
  }

  void TakeBands(Job& job) {
    for (int b = job.nextBand.fetch_add(1); b < job.bands; b = job.nextBand.fetch_add(1)) {
      job.RunBand(b);
      if (job.pendingBands.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_all();
      }
    }
  }

  void WorkerLoop() {
    insideBand = true;
    uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return quitting_ || generation_ != seen; });
        if (quitting_) return;
        seen = generation_;
        job = current_;
      }
      if (job) TakeBands(*job);
    }
  }

  std::atomic<bool> busy_{false};
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> workers_;
  std::shared_ptr<Job> current_;
  uint64_t generation_ = 0;
  bool quitting_ = false;
};

RowPool& Pool() {
  static RowPool pool;
  return pool;
}

}  // namespace

int MachineThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

int ThreadCount() {
  const int chosen = chosenThreadCount.load(std::memory_order_relaxed);
  return chosen > 0 ? std::min(chosen, kMostThreads) : MachineThreadCount();
}

void SetThreadCount(int threads) {
  chosenThreadCount.store(std::max(threads, 0), std::memory_order_relaxed);
}

int RowBandCount(int height) {
  if (insideBand || height <= 1) return 1;
  return std::min(ThreadCount(), height);
}

namespace detail {

void RunRowBands(int height, BandFunction band, void* state) {
  const int bands = RowBandCount(height);
  if (bands > 1) {
    auto job = std::make_shared<Job>();
    job->band = band;
    job->state = state;
    job->height = height;
    job->bands = bands;
    job->pendingBands.store(bands);
    if (Pool().TryRun(job)) {
      if (job->error) std::rethrow_exception(job->error);
      return;
    }
  }
  band(state, 0, height);
}

}  // namespace detail
}  // namespace velloria
