#include "cli/batch_workers.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "imaging/codecs/file_bytes.h"

namespace velloria::cli {
namespace {

// A result travels as one line "WORKER TASK OK REASON\n"; lines up to PIPE_BUF bytes are
// written in one piece, so the workers can share one pipe.
constexpr size_t kLongestReason = 900;
constexpr int kTickMilliseconds = 500;

struct Worker {
  pid_t pid = -1;
  int taskPipe = -1;           // the parent writes task numbers here
  std::optional<size_t> task;  // the task in flight
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void WorkerLoop(int id, int taskPipe, int resultPipe,
                             const std::function<TaskOutcome(size_t)>& convert) {
  // A signal the batch catches ends a worker at once, removing the temporary of a write in
  // progress; one the batch was started to ignore (nohup) stays ignored.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      std::signal(signal, SIG_DFL);
  }
  RemoveTemporaryFilesOnSignal();
  uint64_t task = 0;
  while (ReadAll(taskPipe, &task, sizeof task)) {
    TaskOutcome outcome;
    try {
      outcome = convert(static_cast<size_t>(task));
    } catch (const std::bad_alloc&) {
      outcome = {false, "there is not enough memory for this picture"};
    }
    std::string reason = outcome.reason.substr(0, kLongestReason);
    for (char& c : reason)
      if (c == '\n' || c == '\r') c = ' ';
    const std::string line = std::to_string(id) + " " + std::to_string(task) + " " +
                             (outcome.ok ? "1" : "0") + " " + reason + "\n";
    if (!WriteAll(resultPipe, line.data(), line.size())) break;
  }
  std::fflush(nullptr);
  ::_exit(0);
}

class Pool {
 public:
  Pool(const std::function<TaskOutcome(size_t)>& convert, size_t taskCount)
      : convert_(convert), taskCount_(taskCount) {}

  ~Pool() {
    for (Worker& w : workers_) Close(w);
    if (resultRead_ >= 0) ::close(resultRead_);
    if (resultWrite_ >= 0) ::close(resultWrite_);
  }

  bool Start(int jobs) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    resultRead_ = fds[0];
    resultWrite_ = fds[1];
    workers_.resize(static_cast<size_t>(jobs));
    for (size_t id = 0; id < workers_.size(); ++id) {
      if (!Spawn(id)) return false;
    }
    return true;
  }

  // Hands `next_` to worker `id` when tasks remain; otherwise closes its task pipe so it ends.
  void Feed(size_t id) {
    Worker& w = workers_[id];
    if (next_ < taskCount_ && w.taskPipe >= 0) {
      const uint64_t task = next_;
      if (WriteAll(w.taskPipe, &task, sizeof task)) {
        w.task = next_++;
        return;
      }
    }
    if (w.taskPipe >= 0) {
      ::close(w.taskPipe);
      w.taskPipe = -1;
    }
  }

  bool InFlight() const {
    for (const Worker& w : workers_)
      if (w.task) return true;
    return next_ < taskCount_;
  }

  bool Busy() const {
    for (const Worker& w : workers_)
      if (w.pid > 0) return true;
    return false;
  }

  // Waits up to a tick for results; reports them and the workers that died. Once every
  // task has been answered the workers are ending (their task pipes are closed): they are
  // waited for at once, not a tick later, as no result will wake the wait.
  void Serve(const std::function<void(size_t, const TaskOutcome&)>& done) {
    if (!InFlight()) {
      for (Worker& w : workers_) {
        if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
        w.pid = -1;
        Close(w);
      }
      return;
    }
    pollfd p{resultRead_, POLLIN, 0};
    if (::poll(&p, 1, kTickMilliseconds) > 0) ReadResults(done);
    Reap(done);
  }

  void EndAll() {
    for (Worker& w : workers_) {
      if (w.pid > 0) ::kill(w.pid, SIGTERM);
    }
    for (Worker& w : workers_) {
      if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
      w.pid = -1;
      Close(w);
    }
  }

 private:
  bool Spawn(size_t id) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return false;
    }
    if (pid == 0) {
      ::close(fds[1]);
      ::close(resultRead_);
      for (size_t other = 0; other < workers_.size(); ++other) {
        if (workers_[other].taskPipe >= 0) ::close(workers_[other].taskPipe);
      }
      WorkerLoop(static_cast<int>(id), fds[0], resultWrite_, convert_);
    }
    ::close(fds[0]);
    workers_[id].pid = pid;
    workers_[id].taskPipe = fds[1];
    workers_[id].task.reset();
    Feed(id);
    return true;
  }

  void ReadResults(const std::function<void(size_t, const TaskOutcome&)>& done) {
    char buffer[4096];
    const ssize_t n = ::read(resultRead_, buffer, sizeof buffer);
    if (n <= 0) return;
    pending_.append(buffer, static_cast<size_t>(n));
    size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      unsigned long id = 0, task = 0;
      int ok = 0, used = 0;
      if (std::sscanf(line.c_str(), "%lu %lu %d %n", &id, &task, &ok, &used) < 3 ||
          id >= workers_.size())
        continue;
      Worker& w = workers_[id];
      w.task.reset();
      done(task, {ok == 1, line.substr(static_cast<size_t>(used))});
      Feed(id);
    }
  }

  void Reap(const std::function<void(size_t, const TaskOutcome&)>& done) {
    for (size_t id = 0; id < workers_.size(); ++id) {
      Worker& w = workers_[id];
      if (w.pid <= 0) continue;
      int status = 0;
      if (::waitpid(w.pid, &status, WNOHANG) != w.pid) continue;
      w.pid = -1;
      // Results it wrote before it ended are still in the pipe: read them first.
      pollfd p{resultRead_, POLLIN, 0};
      while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) ReadResults(done);
      if (w.task) {
        const std::string how = WIFSIGNALED(status) ? "the converter ended on signal " +
                                                          std::to_string(WTERMSIG(status)) + " (" +
                                                          strsignal(WTERMSIG(status)) + ")"
                                                    : "the converter ended unexpectedly";
        const size_t task = *w.task;
        w.task.reset();
        done(task, {false, how});
      }
      Close(w);
      if (next_ < taskCount_) Spawn(id);
    }
  }

  static void Close(Worker& w) {
    if (w.taskPipe >= 0) ::close(w.taskPipe);
    w.taskPipe = -1;
  }

  const std::function<TaskOutcome(size_t)>& convert_;
  size_t taskCount_;
  size_t next_ = 0;
  std::vector<Worker> workers_;
  int resultRead_ = -1;
  int resultWrite_ = -1;
  std::string pending_;
};

}  // namespace

bool RunWorkers(int jobs, size_t taskCount, const std::function<TaskOutcome(size_t)>& convert,
                const std::function<void(size_t, const TaskOutcome&)>& done,
                const std::function<void()>& tick, const volatile std::sig_atomic_t* interrupted) {
  if (taskCount == 0) return true;
  // A worker that died leaves a pipe without a reader: writing to it must fail, not end us.
  std::signal(SIGPIPE, SIG_IGN);
  Pool pool(convert, taskCount);
  if (jobs > static_cast<int>(taskCount)) jobs = static_cast<int>(taskCount);
  if (!pool.Start(jobs)) {
    pool.EndAll();
    return false;
  }
  while (pool.Busy()) {
    if (*interrupted) {
      pool.EndAll();
      return false;
    }
    pool.Serve(done);
    tick();
  }
  return true;
}

}  // namespace velloria::cli
