// What every velloria-cli command shares: exit codes, errors, reading and writing pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria::cli {

// Exit status: 0 success, 1 any failure, 2 wrong usage.
enum Exit : int { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Prints "velloria-cli: <message>" on one line of stderr and returns `code`.
int Fail(int code, const std::string& message);

// A whole decimal number (optional leading minus) that fits in int64; nothing else.
bool ParseInteger(const std::string& text, int64_t& value);

// Reads a picture or prints why it cannot.
std::optional<Bitmap> ReadInput(const std::string& path);

// Whether something is at `path` that a write would replace: a file, a folder, or a link,
// even one whose target is missing.
bool OutputExists(const std::string& path);

// Before any work: OUTPUT names a format that can be written (.jpg, .jpeg, .png, .bmp), is
// not the INPUT file, and does not exist unless `overwrite`. Returns kSuccess or kFailure
// (reported).
int CheckOutputName(const std::string& output, const std::string& input, bool overwrite);

// Writes `picture` in the format the extension names (JPEG at quality 95 with `dpi`,
// PNG opaque, BMP 24-bit). An existing file is kept unless `overwrite`. Prints the
// reason on failure.
bool WriteOutput(const std::string& path, const Bitmap& picture, bool overwrite, int dpi = 0);

// The arguments after the command name.
using Args = std::vector<std::string>;

int RunSample(const Args& args);
int RunAdjust(const Args& args);
int RunArtwork(const Args& args);
int RunIcons(const Args& args);
int RunDraw(const Args& args);
int RunStyles(const Args& args);
int RunFrame(const Args& args);
int RunText(const Args& args);
int RunBatch(const Args& args);
int RunScriptCommand(const Args& args);

}  // namespace velloria::cli
