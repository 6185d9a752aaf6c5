#include "imaging/codecs/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace velloria {
namespace {

std::string ReasonFor(int err) {
  switch (err) {
    case ENOENT:
      return "The folder does not exist.";
    case EACCES:
    case EPERM:
    case EROFS:
      return "The folder cannot be written to.";
    case ENOSPC:
    case EDQUOT:
      return "The disk is full.";
    case EISDIR:
      return "The name belongs to a folder.";
    case EFBIG:
      return "The file is too large to be written here.";
    default:
      return std::string("The file could not be written: ") + std::strerror(err) + ".";
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

// A fresh name beside the target: ".<name>.<pid>.<counter>.tmp".
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
         ".tmp";
}

constexpr int kTemporaryNameTries = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    error = err == ENOENT   ? "The file does not exist."
            : err == EACCES ? "The file cannot be read: permission denied."
                            : std::string("The file cannot be read: ") + std::strerror(err) + ".";
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "The name belongs to a folder.";
    return false;
  }
  try {
    if (ok && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    bytes.clear();
    error = "There is not enough memory to read the file.";
    return false;
  }
  const int err = errno;
  ::close(fd);
  if (!ok) {
    bytes.clear();
    error = std::string("The file cannot be read: ") + std::strerror(err) + ".";
  }
  return ok;
}

bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) {
    error = ReasonFor(EISDIR);
    return false;
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = ReasonFor(errno);
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    error = ReasonFor(err);
    return false;
  }
  // Make the rename itself durable.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace velloria
