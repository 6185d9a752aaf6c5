// The worker processes of velloria-cli batch. Each worker is a child process that converts
// one file at a time, as the parent hands it the next task; at most `jobs` files are in
// flight. Processes, not threads: the engine keeps program-wide state (the random
// generator, the recorded brushstrokes, the caches of the program's own artwork) that one
// run at a time may use, and a picture that brings a worker down costs only that file.
#pragma once

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>

namespace velloria::cli {

struct TaskOutcome {
  bool ok = false;
  std::string reason;  // why the task failed
};

// Runs `convert(task)` for every task 0..taskCount-1 in `jobs` worker processes (in task
// order as workers become free) and calls `done(task, outcome)` in this process as each
// ends; `tick()` is called at least every half second while tasks run. A worker that dies
// fails its task with the reason and is replaced. When `*interrupted` becomes non-zero,
// no further task starts, the workers are ended (a file being written is left out, never
// half written) and RunWorkers returns false; the tasks not done are not reported.
bool RunWorkers(int jobs, size_t taskCount, const std::function<TaskOutcome(size_t)>& convert,
                const std::function<void(size_t, const TaskOutcome&)>& done,
                const std::function<void()>& tick, const volatile std::sig_atomic_t* interrupted);

}  // namespace velloria::cli
