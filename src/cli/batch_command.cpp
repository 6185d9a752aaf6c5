// velloria-cli batch: one style with one set of options applied to many pictures, each
// written into the output folder as NAME_Velloria.EXT, on several cores and, with --shard,
// on several machines.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "captions/offscreen_text_platform.h"
#include "cli/batch_plan.h"
#include "cli/batch_progress.h"
#include "cli/batch_workers.h"
#include "cli/cli_support.h"
#include "cli/draw_options.h"
#include "engine/batch_conversion.h"
#include "engine/run_progress.h"
#include "imaging/parallel_rows.h"

namespace velloria::cli {
namespace {

constexpr int kMostJobs = 256;

// Batch-specific options; the drawing options shared with other commands go into options.
struct BatchRequest {
  std::vector<std::string> inputs;
  std::vector<std::string> lists;
  std::string folder;
  int jobs = 0;  // 0: one per core
  Shard shard;
  DrawOptions options;
};

int ParseBatchArguments(const Args& args, BatchRequest& request) {
  bool folderGiven = false;
  // The callback handles the batch's own option at args[i], moves i past any value it takes, and
  // returns kSuccess or the exit code of a reported usage error.
  const int code = ParseArguments(args, request.options, [&](size_t& i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    int64_t number = 0;
    if (a == "--out") {
      if (!hasValue) return Fail(kUsage, "--out takes the output folder");
      request.folder = args[++i];
      folderGiven = true;
    } else if (a == "--list") {
      if (!hasValue)
        return Fail(kUsage, "--list takes a file of paths, one a line (- for standard input)");
      request.lists.push_back(args[++i]);
    } else if (a == "--jobs") {
      // The value is checked at args[i + 1] and consumed by ++i only after it passed.
      if (!hasValue || !ParseInteger(args[i + 1], number) || number < 1 || number > kMostJobs)
        return Fail(kUsage, "--jobs takes a number 1.." + std::to_string(kMostJobs));
      request.jobs = static_cast<int>(number);
      ++i;
    } else if (a == "--shard") {
      if (!hasValue || !ParseShard(args[i + 1], request.shard))
        return Fail(kUsage, "--shard takes K/N with 0 <= K < N, e.g. 0/4");
      ++i;
    } else if (a.starts_with("--")) {
      return Fail(kUsage, "unknown option " + a);
    } else {
      request.inputs.push_back(a);
    }
    // Spelled as int so every return of the lambda has the same type, which its deduced return
    // type requires.
    return int{kSuccess};
  });
  if (code != kSuccess) return code;
  // "--out" with an empty value is refused like a missing one.
  if (!folderGiven || request.folder.empty()) return Fail(kUsage, "batch needs --out FOLDER");
  if (request.inputs.empty() && request.lists.empty())
    return Fail(kUsage, "batch needs at least one INPUT or --list FILE");
  return kSuccess;
}

// Appends each list's paths after the command-line inputs; "-" reads standard input, and an
// unreadable list file stops the batch with a message.
bool ReadLists(BatchRequest& request) {
  for (const std::string& list : request.lists) {
    if (list == "-") {
      ReadInputList(std::cin, request.inputs);
      continue;
    }
    std::ifstream in(list);
    if (!in) {
      Fail(kFailure, list + ": the list cannot be read");
      return false;
    }
    ReadInputList(in, request.inputs);
  }
  return true;
}

// Holds the number of the signal caught, 0 while none; volatile sig_atomic_t is the type a handler
// may write.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void NoteInterruption(int signal) { gInterrupted = signal; }

// SIGINT, SIGTERM and SIGHUP end the batch between files; a signal the batch was started to
// ignore (nohup, a background job of a script) stays ignored.
void CatchInterruptions() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    // When the current handler cannot be read, or the signal is ignored, it is left as it is.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int DefaultJobs() {
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 when the count is unknown, which becomes one job; 512 cores would give 256.
  return cores < 1 ? 1 : static_cast<int>(std::min<long>(cores, kMostJobs));
}

struct Tally {
  size_t converted = 0;
  std::vector<std::string> skipped;  // "PATH: reason"
  std::vector<std::string> failed;
};

// notDone counts planned files never finished and is shown only when some are.
void PrintSummary(const Tally& tally, size_t notDone) {
  std::printf("converted %zu, skipped %zu, failed %zu", tally.converted, tally.skipped.size(),
              tally.failed.size());
  if (notDone > 0) std::printf(", not converted (interrupted) %zu", notDone);
  std::printf("\n");
  for (const std::string& line : tally.skipped) std::printf("  skipped: %s\n", line.c_str());
  for (const std::string& line : tally.failed) std::printf("  failed: %s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int RunBatch(const Args& args) {
  BatchRequest request;
  if (const int code = ParseBatchArguments(args, request); code != kSuccess) return code;
  if (!ReadLists(request)) return kFailure;
  if (const std::string problem = BatchFolderProblem(request.folder); !problem.empty())
    return Fail(kFailure, request.folder + ": " + problem);

  // Entries with a refusal never run: they are tallied as skipped or failed by entry.skipped and
  // reported unless quiet.
  const std::vector<BatchEntry> plan =
      PlanBatch(request.inputs, request.folder, request.options.overwrite, request.shard);
  Tally tally;
  std::vector<const BatchEntry*> todo;
  for (const BatchEntry& entry : plan) {
    if (entry.refusal.empty()) {
      todo.push_back(&entry);
      continue;
    }
    const std::string line = entry.input + ": " + entry.refusal;
    (entry.skipped ? tally.skipped : tally.failed).push_back(line);
    if (!request.options.quiet)
      Fail(kFailure, (entry.skipped ? "skipped " : "not converted ") + line);
  }

  const ParameterModel model = ModelFor(request.options);
  const DrawingRunOptions runOptions = RunOptionsFor(request.options);
  const auto convert = [&](size_t task) {
    if (model.Options.AddText) {
      // Captions are laid out with Qt's fonts; each worker process starts them once.
      static const OffscreenTextPlatform fonts;
    }
    RunProgress ctx;  // quiet: the progress shown is the batch's
    std::string error;
    const bool ok =
        ConvertPictureFile(todo[task]->input, todo[task]->output, model, runOptions, ctx, &error);
    return TaskOutcome{ok, error};
  };
  BatchProgressLine progress(!request.options.quiet && ::isatty(STDERR_FILENO), todo.size());
  size_t done = 0;
  // A failure clears the progress line first so its message is not printed into the line.
  const auto finished = [&](size_t task, const TaskOutcome& outcome) {
    ++done;
    if (outcome.ok) {
      ++tally.converted;
    } else {
      const std::string line = todo[task]->input + ": " + outcome.reason;
      tally.failed.push_back(line);
      progress.Clear();
      Fail(kFailure, line);
    }
    progress.Update(done);
  };
  // Installed before the workers start, so a signal from then on is noted and ends the batch
  // between files.
  CatchInterruptions();
  progress.Update(0);
  const int jobs = request.jobs > 0 ? request.jobs : DefaultJobs();
  // The cores are shared among the workers: each one's filters use its part of them, so
  // that two workers on two cores do not each start two threads and fight over the cores.
  SetThreadCount(std::max(1, ThreadCount() / jobs));
  const bool whole = RunWorkers(
      jobs, todo.size(), convert, finished, [&] { progress.Update(done); }, &gInterrupted);
  progress.Clear();
  // With 100 files to do and 40 finished before an interruption, 60 are reported as not converted.
  PrintSummary(tally, todo.size() - done);
  if (gInterrupted) {
    Fail(kFailure, "stopped by signal " + std::to_string(gInterrupted) +
                       "; the files converted so far are kept, none is half written");
    // Exit code 128 plus the signal number, the shell's convention: SIGINT gives 130.
    return 128 + gInterrupted;
  }
  // Checked after the interruption, so an interrupted run reports the signal rather than this.
  if (!whole) return Fail(kFailure, "the worker processes could not be started");
  // Skipped files alone do not fail the batch; any planned or converting failure does.
  return tally.failed.empty() ? kSuccess : kFailure;
}

}  // namespace velloria::cli
