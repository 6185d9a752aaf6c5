/*
 * Reads whole files, opens size-bounded regular files for reading or mapping, and replaces a
 * file's contents by writing a hidden temporary beside it, syncing it and renaming it over the
 * target. Failures come back as English messages built from N_ and FillMessage. ReplaceFileBytes
 * records each temporary it is writing in the shared gPending slots, and the signal handler
 * unlinks the recorded temporaries when SIGINT, SIGTERM or SIGHUP arrives. That cleanup runs only
 * after RemoveTemporaryFilesOnSignal has installed the handler. Temporaries left by a process that
 * has since died are removed by the next ReplaceFileBytes of the same path. MappedFile must be
 * opened with Open before Head or Map can return anything.
 */
#include "imaging/codecs/file_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "imaging/english_message.h"

namespace velloria {
namespace {

// Turns an errno from the writing side into a message; ENOENT speaks of the folder because the
// temporary is created beside the target.
std::string ReasonFor(int err) {
  switch (err) {
    case ENOENT:
      return N_("The folder does not exist.");
    case EACCES:
    case EPERM:
    case EROFS:
      return N_("The folder cannot be written to.");
    case ENOSPC:
    case EDQUOT:
      return N_("The disk is full.");
    case EISDIR:
      return N_("The name belongs to a folder.");
    case EFBIG:
      return N_("The file is too large to be written here.");
    default:
      return FillMessage(N_("The file could not be written: %1."), {std::strerror(err)});
  }
}

// "a/b.bmp" gives "a", "/b.bmp" gives "/", and "b.bmp" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Repeats short writes and retries after EINTR until every byte is written or write fails.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh name beside the target: ".<name>.<pid>.<counter>.tmp".
constexpr char kTemporarySuffix[] = ".tmp";

// "dir/pic.bmp" gives "dir/.pic.bmp.<pid>.<n>.tmp": the pid keeps processes apart, and the atomic
// counter keeps threads and retries of one process apart.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return folder + "." + NameOf(path) + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter++) + kTemporarySuffix;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The process id in a temporary name made by TemporaryNameFor for `name`, or 0 when
// `entry` is not such a name.
pid_t WriterOfTemporary(const std::string& entry, const std::string& name) {
  // ".pic.bmp.1234.7.tmp" for name "pic.bmp" yields 1234.
  const std::string prefix = "." + name + ".";
  const size_t suffixLength = sizeof kTemporarySuffix - 1;
  if (entry.size() <= prefix.size() + suffixLength || !entry.starts_with(prefix) ||
      !entry.ends_with(kTemporarySuffix))
    return 0;
  const std::string middle =
      entry.substr(prefix.size(), entry.size() - prefix.size() - suffixLength);
  const size_t dot = middle.find('.');
  // The pid part is limited to 9 digits, so the value fits in stol and in pid_t.
  if (dot == std::string::npos || !AllDigits(middle.substr(0, dot)) ||
      !AllDigits(middle.substr(dot + 1)) || dot > 9)
    return 0;
  return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

// Removes temporaries of `path` whose writing process no longer runs: they are what is
// left of a write that was killed before it could clean up.
void SweepStaleTemporaries(const std::string& path) {
  // kill(pid, 0) sends nothing; a file is removed only when it fails with ESRCH. EPERM means the
  // process exists under another user, so that file stays, and so do this process's own
  // temporaries.
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (!folder) return;
  const std::string name = NameOf(path);
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t writer = WriterOfTemporary(entry->d_name, name);
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
    ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

// The temporaries being written right now, for the signal handler to remove. A slot is
// claimed (1) while its path is copied in and announced (2) once it is complete; the
// handler only reads announced slots, and only calls unlink on them.
constexpr int kPendingSlots = 8;
constexpr size_t kPendingPathBytes = 4096;
struct PendingTemporary {
  std::atomic<int> state{0};
  char path[kPendingPathBytes];
};
// Zero-initialised, so every slot starts free (state 0).
PendingTemporary gPending[kPendingSlots];
// The handler reads these atomics, so they must not fall back to a lock.
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// Announces `temporary`; returns the slot, or -1 when none is free (the file is then only
// cleaned up by the next run's sweep).
int AnnounceTemporary(const std::string& temporary) {
  // The path and its terminating null must both fit in a slot.
  if (temporary.size() >= kPendingPathBytes) return -1;
  for (int i = 0; i < kPendingSlots; ++i) {
    int expected = 0;
    // The compare-and-swap from 0 to 1 lets only one thread claim a free slot.
    if (!gPending[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gPending[i].path, temporary.c_str(), temporary.size() + 1);
    // Marked complete only after the copy, so the handler never unlinks a half-written path.
    gPending[i].state.store(2);
    return i;
  }
  return -1;
}

// A slot of -1 (none claimed) is ignored; storing 0 frees the slot for reuse.
void WithdrawTemporary(int slot) {
  if (slot >= 0) gPending[slot].state.store(0);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
  // errno is saved and restored because unlink may change it under the interrupted code.
  const int savedErrno = errno;
  for (PendingTemporary& pending : gPending) {
    if (pending.state.load() == 2) ::unlink(pending.path);
  }
  errno = savedErrno;
  // The handler was installed to run once (SA_RESETHAND): the signal's own action ends us.
  ::raise(signal);
}

constexpr char kReadOnlyFile[] = N_("The file is read-only.");

// Neither this user nor anyone may write the file. Root passes access(), so a file with no
// write permission at all counts as read-only too.
bool IsReadOnly(const std::string& path, const struct stat& info) {
  // access tests the real user's permission; root passes it, so a file with every write bit clear
  // also counts as read-only.
  return ::access(path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0;
}

std::string OpenFailure(int err) {
  return err == ENOENT   ? N_("The file does not exist.")
         : err == EACCES ? N_("The file cannot be read: permission denied.")
                         : FillMessage(N_("The file cannot be read: %1."), {std::strerror(err)});
}

// "1 GB", "64 MB", "4096 bytes".
std::string SizeText(size_t bytes) {
  // 1 << 30 gives "1 GB"; 3 MB plus one byte is not a whole number of megabytes and gives "3145729
  // bytes".
  constexpr size_t kMB = size_t{1} << 20, kGB = size_t{1} << 30;
  if (bytes >= kGB && bytes % kGB == 0) return std::to_string(bytes / kGB) + " GB";
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  return std::to_string(bytes) + " bytes";
}

// Opens a regular file of at most `maxBytes` for reading. A pipe is opened without waiting
// for a writer, then refused like any other special file.
int OpenRegularFile(const std::string& path, size_t maxBytes, size_t& size, std::string& error) {
  // O_NONBLOCK keeps open from waiting for a writer on a pipe; the fstat check below then refuses
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = OpenFailure(errno);
    return -1;
  }
  struct stat info {};
  // If fstat fails, info stays zeroed, S_ISDIR is false and the "not an ordinary file" message is
  // chosen.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? N_("The name belongs to a folder.")
                                  : N_("The name does not belong to an ordinary file (it is a "
                                       "device, a pipe or a socket).");
    ::close(fd);
    return -1;
  }
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    error =
        FillMessage(N_("The file is too large: at most %1 can be opened."), {SizeText(maxBytes)});
    ::close(fd);
    return -1;
  }
  size = static_cast<size_t>(info.st_size);
  return fd;
}

constexpr int kTemporaryNameTries = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

// Reads what `fd` holds, up to `limit` bytes, then closes it.
bool ReadAllAndClose(int fd, size_t expected, size_t limit, std::vector<uint8_t>& bytes,
                     std::string& error) {
  // Reads in 64 KiB chunks until end of file; expected only sizes the reservation, and limit
  // bounds what is actually read.
  bool ok = true;
  try {
    if (expected > 0) bytes.reserve(expected);
    uint8_t chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      // Checked before appending, so bytes never exceeds limit even if the file grew after it was
      // measured.
      if (bytes.size() + static_cast<size_t>(n) > limit) {
        ::close(fd);
        bytes.clear();
        error =
            FillMessage(N_("The file is too large: at most %1 can be opened."), {SizeText(limit)});
        return false;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    bytes.clear();
    error = N_("There is not enough memory to read the file.");
    return false;
  }
  // Taken before close, which could overwrite errno; it is used only when read failed.
  const int err = errno;
  ::close(fd);
  if (!ok) {
    bytes.clear();
    error = FillMessage(N_("The file cannot be read: %1."), {std::strerror(err)});
  }
  return ok;
}

}  // namespace

// Places no size limit and accepts anything but a folder, pipes and devices included; expected is
// 0 when the size is unknown or not positive.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = OpenFailure(errno);
    return false;
  }
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = N_("The name belongs to a folder.");
    return false;
  }
  const size_t expected = known && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return ReadAllAndClose(fd, expected, SIZE_MAX, bytes, error);
}

// The limit holds twice: against the size fstat reports when the file is opened, and against the
// bytes actually read.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error) {
  bytes.clear();
  size_t size = 0;
  const int fd = OpenRegularFile(path, maxBytes, size, error);
  if (fd < 0) return false;
  return ReadAllAndClose(fd, size, maxBytes, bytes, error);
}

MappedFile::~MappedFile() {
  if (mapping_) ::munmap(mapping_, size_);
  if (fd_ >= 0) ::close(fd_);
}

// Keeps the descriptor open for Head and Map; size_ is the size seen when the file was opened.
bool MappedFile::Open(const std::string& path, size_t maxBytes, std::string& error) {
  fd_ = OpenRegularFile(path, maxBytes, size_, error);
  return fd_ >= 0;
}

// pread leaves the file offset alone; the result is shorter when the file shrank or a read failed.
std::vector<uint8_t> MappedFile::Head(size_t count) const {
  std::vector<uint8_t> head(std::min(count, size_));
  size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = ::pread(fd_, head.data() + got, head.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  head.resize(got);
  return head;
}

// Maps once and then returns the same mapping; an empty file or a closed descriptor gives nullptr
// without setting error.
const uint8_t* MappedFile::Map(std::string& error) {
  if (mapping_) return static_cast<const uint8_t*>(mapping_);
  if (fd_ < 0 || size_ == 0) return nullptr;
  void* m = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
  if (m == MAP_FAILED) {
    error = errno == ENOMEM
                ? N_("There is not enough memory to read the file.")
                : FillMessage(N_("The file cannot be read: %1."), {std::strerror(errno)});
    return nullptr;
  }
  mapping_ = m;
  return static_cast<const uint8_t*>(m);
}

// Compares device and inode when both paths exist; otherwise compares normalised absolute paths,
// so a target that does not exist yet can still match.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  std::error_code ec1, ec2;
  const auto left = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec1), ec1);
  const auto right = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && left == right;
}

void RemoveTemporaryFilesOnSignal() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    // Signals that are already ignored (as under nohup) keep being ignored.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    // SA_RESETHAND restores the default action for the handler's raise; SA_NODEFER lets that
    // raised signal arrive while the handler is still running.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) {
    error = ReasonFor(EISDIR);
    return false;
  }
  if (existed && IsReadOnly(path, old)) {
    error = kReadOnlyFile;
    return false;
  }
  // Runs before a new temporary is created, so each replacement clears leftovers of earlier killed
  // writes.
  SweepStaleTemporaries(path);
  std::string temporary;
  int fd = -1;
  int slot = -1;
  // O_EXCL never opens an existing file: EEXIST moves on to the next counter value, any other
  // error stops the loop, and at most 100 names are tried.
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(path);
    // Announced before open, so a file that exists on disk is always recorded where the handler
    // can see it.
    slot = AnnounceTemporary(temporary);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0) WithdrawTemporary(slot);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = ReasonFor(errno);
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  // An existing file's permission bits, including setuid, setgid and sticky, carry over; a new
  // file gets 0666 less the umask.
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  // Syncing before the rename means the name never points at contents that are not yet on disk.
  if (ok) ok = ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  // A close failure is reported only when nothing failed before it.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // On any failure the target is left untouched; the temporary is unlinked before its slot is
  // withdrawn, so a signal in between still removes it.
  if (!ok) ::unlink(temporary.c_str());
  WithdrawTemporary(slot);
  if (!ok) {
    error = ReasonFor(err);
    return false;
  }
  // Make the rename itself durable.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  // A failure to open or sync the folder is not reported; the replacement counts as done.
  return true;
}

}  // namespace velloria
