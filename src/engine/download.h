// Fetching a picture from an http:// or https:// address into memory and decoding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/codecs/picture_format.h"
#include "imaging/english_message.h"

namespace velloria {

// The message for content that is not a picture of a known kind.
inline constexpr char kUnrecognizedFileFormat[] = N_("Unrecognized file format!");

struct DownloadOptions {
  // Whole request (connect and transfer) in seconds.
  long timeoutSeconds = 30;
  // Answers larger than this are abandoned.
  size_t maxBytes = size_t{200} * 1024 * 1024;
  // Keep the first maxBytes bytes of a longer answer and stop there, instead of abandoning it.
  bool firstBytesOnly = false;
  // Called from the downloading thread as bytes arrive (and about once a second while
  // nothing does), with the bytes received and the size announced (0 when unknown).
  // Returning false abandons the download.
  std::function<bool(size_t received, size_t total)> progress;
};

inline constexpr char kDownloadCancelled[] = N_("The download was cancelled.");

struct DownloadResult {
  Bitmap bitmap;  // 24-bit on success
  PictureFormat format = PictureFormat::Unknown;
  std::string error;       // empty on success
  bool cancelled = false;  // the progress callback abandoned it (error is kDownloadCancelled)
  bool ok() const { return error.empty(); }
};

// The raw answer of an HTTP GET.
struct FetchResult {
  std::vector<uint8_t> bytes;
  std::string error;  // empty on success
  bool cancelled = false;
  bool ok() const { return error.empty(); }
};

// HTTP GET of an http:// or https:// `address` (at most 10 redirects followed, each to
// http or https only). Network failures, time-outs, HTTP error statuses and over-size
// answers come back as readable errors.
FetchResult FetchBytes(const std::string& address, const DownloadOptions& options = {});

// HTTP GET of `address` (redirects followed), then the first five bytes decide the
// format: "BM" at the start -> BMP, "GIF" at the start -> GIF, "PNG" in bytes 2..4 -> PNG,
// 0xFF 0xD8 at the start -> JPEG, anything else -> kUnrecognizedFileFormat. The content is
// decoded with that format's codec. Network failures, time-outs, HTTP error statuses,
// over-size answers and damaged pictures come back as readable errors.
// True for "http://..." and "https://..." addresses (any case).
bool IsWebAddress(const std::string& address);

DownloadResult DownloadImage(const std::string& address, const DownloadOptions& options = {});

}  // namespace velloria
