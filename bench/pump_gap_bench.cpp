// How long the window goes without serving its events during a full drawing run on a
// 12 MP photograph: the largest gap between two pump() calls (counting the run's start
// before the first pump and its end after the last), per style. The main window pumps
// Qt events at every pump(); a gap is the time a click, a repaint or the stop marker waits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "bench_pictures.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/run_progress.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"

namespace velloria {
namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread in ms: the gap a run would leave on an idle machine (the wall
// clock also counts the time other programs took the processor).
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A run context that pumps nothing but times the calls, as the window's does, and notes
// the percentage shown when the longest gap began.
class GapClock : public RunProgress {
 public:
  void Start() {
    lastWall_ = Clock::now();
    lastCpu_ = ThreadCpuMs();
  }
  void pump() override {
    Note();
    ++pumps_;
  }
  void Finish() { Note(); }
  double LargestWallMs() const { return largestWall_; }
  double LargestCpuMs() const { return largestCpu_; }
  int LargestCpuAfterPercent() const { return cpuAfterPercent_; }
  int64_t Pumps() const { return pumps_; }

 protected:
  void ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) override {
    percent_ = ProgressPercent(done, total, phase, phaseCount);
    RunProgress::ShowProgress(done, total, phase, phaseCount);
  }

 private:
  void Note() {
    const Clock::time_point now = Clock::now();
    const double cpu = ThreadCpuMs();
    largestWall_ =
        std::max(largestWall_, std::chrono::duration<double, std::milli>(now - lastWall_).count());
    if (cpu - lastCpu_ > largestCpu_) {
      largestCpu_ = cpu - lastCpu_;
      cpuAfterPercent_ = gapStartPercent_;
    }
    lastWall_ = now;
    lastCpu_ = cpu;
    gapStartPercent_ = percent_;
  }
  Clock::time_point lastWall_{};
  double lastCpu_ = 0;
  double largestWall_ = 0;
  double largestCpu_ = 0;
  int percent_ = -1;
  int gapStartPercent_ = -1;
  int cpuAfterPercent_ = -1;
  int64_t pumps_ = 0;
};

void BM_LargestPumpGap(benchmark::State& state) {
  const int style = static_cast<int>(state.range(0));
  if (FindStyle(style) == nullptr) {
    state.SkipWithError("not a style number");
    return;
  }
  GapClock* last = nullptr;
  std::unique_ptr<GapClock> ctx;
  for (auto _ : state) {
    state.PauseTiming();
    Workspace ws;
    ws.Source = bench::Photo12MP();
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
    ParameterModel model;
    model.CurrentStyle = style;
    History history;
    ctx = std::make_unique<GapClock>();
    DrawingRunOptions options;
    options.RecordHistory = false;
    options.Seed = 1;
    state.ResumeTiming();
    ctx->Start();
    RunDrawing(ws, model, history, *ctx, options);
    ctx->Finish();
    last = ctx.get();
  }
  // Wall time counts the other programs sharing the processor; CPU time is the gap on an
  // idle machine. "after_percent" is the percentage shown when the longest CPU gap began
  // (-1: before the first progress report).
  state.counters["gap_wall_ms"] = last->LargestWallMs();
  state.counters["gap_cpu_ms"] = last->LargestCpuMs();
  state.counters["after_percent"] = last->LargestCpuAfterPercent();
  state.counters["pumps"] = static_cast<double>(last->Pumps());
}

BENCHMARK(BM_LargestPumpGap)
    ->ArgName("style")
    ->DenseRange(0, 31)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

VELLORIA_COPY_BASELINE();

}  // namespace
}  // namespace velloria
