// Whole-file reads and crash-safe whole-file writes, with readable failure messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloria {

// Reads the whole file. On failure returns false and sets `error` ("The file does not
// exist.", "The file cannot be read: permission denied.", ...).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// The same for files that must be small: anything but a regular file, or a file larger
// than `maxBytes`, is refused with a message before a byte is read.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error);

// A file opened for reading by parts: the first bytes can be looked at before the whole is
// brought in, and the whole is mapped rather than copied into memory. Only regular files
// are opened.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens `path`; refuses folders, devices, pipes and files over `maxBytes`.
  bool Open(const std::string& path, size_t maxBytes, std::string& error);
  size_t size() const { return size_; }
  // Up to `count` bytes from the start (fewer when the file is shorter).
  std::vector<uint8_t> Head(size_t count) const;
  // Maps the whole file; nullptr with `error` set on failure. An empty file gives nullptr.
  const uint8_t* Map(std::string& error);

 private:
  int fd_ = -1;
  size_t size_ = 0;
  void* mapping_ = nullptr;
};

// True when the two names lead to the same file: the same device and inode when both
// exist (through links too), else the same absolute path once "." and ".." are resolved.
bool SameFile(const std::string& a, const std::string& b);

// Replaces the file's content: writes a temporary file in the same folder, flushes it to
// the disk, then renames it over `path` (and flushes the folder), so a crash or a failed
// write never leaves a half-written file nor destroys the old one. The new file keeps the
// permissions of the file it replaces. An existing file that may not be written (no write
// permission for anyone, or none for this user) is refused, as cp does without -f.
// Temporaries left behind by earlier runs that died while writing `path` (their process is
// gone) are removed first. On failure returns false and sets `error` ("The folder cannot
// be written to.", "The disk is full.", "The file is read-only.", ...).
bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error);

// Removes the temporary file of a write in progress when the program is ended by SIGINT,
// SIGTERM or SIGHUP, then ends the program as the signal would have. Call once at start.
void RemoveTemporaryFilesOnSignal();

}  // namespace velloria
