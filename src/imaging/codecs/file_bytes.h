// Whole-file reads and crash-safe whole-file writes, with readable failure messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloria {

// Reads the whole file. On failure returns false and sets `error` ("The file does not
// exist.", "The file cannot be read: permission denied.", ...).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Replaces the file's content: writes a temporary file in the same folder, flushes it to
// the disk, then renames it over `path` (and flushes the folder), so a crash or a failed
// write never leaves a half-written file nor destroys the old one. The new file keeps the
// permissions of the file it replaces. On failure returns false and sets `error`
// ("The folder cannot be written to.", "The disk is full.", ...).
bool ReplaceFileBytes(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error);

}  // namespace velloria
