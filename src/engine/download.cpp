/*
 * Downloads an http or https address into memory with libcurl and, for pictures, decodes the
 * bytes. FetchBytes checks the scheme, then Fetch runs one blocking GET. During the GET,
 * AppendBody collects the answer into a Body capped at maxBytes, and the optional ReportProgress
 * lets the caller abandon the transfer. The flags these callbacks set afterwards choose the
 * message for a failed transfer. DownloadImage sniffs the format from the first five bytes,
 * decodes with that codec and converts to 24-bit.
 */
#include "engine/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <new>
#include <vector>

#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

// Shared by Fetch and AppendBody: libcurl reports only a write error, so these flags record why
// the callback stopped.
struct Body {
  std::vector<uint8_t> bytes;
  size_t maxBytes = 0;
  bool firstBytesOnly = false;
  bool tooLarge = false;
  bool outOfMemory = false;
};

// Returning anything but n makes libcurl stop with a write error. With firstBytesOnly the answer
// keeps exactly maxBytes: maxBytes 10, 8 held, a chunk of 5 keeps 2 more bytes, then the transfer
// stops.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  Body& body = *static_cast<Body*>(user);
  const size_t n = size * count;
  // The test is greater-than, so a body of exactly maxBytes still passes.
  if (body.bytes.size() + n > body.maxBytes) {
    if (body.firstBytesOnly) {
      body.bytes.insert(body.bytes.end(), data, data + (body.maxBytes - body.bytes.size()));
    }
    body.tooLarge = true;
    return 0;  // abandons the transfer
  }
  try {
    body.bytes.insert(body.bytes.end(), data, data + n);
  } catch (const std::bad_alloc&) {
    body.outOfMemory = true;
    return 0;  // abandons the transfer; no exception may cross libcurl
  }
  return n;
}

struct Progress {
  const DownloadOptions* options;
  bool cancelled = false;
};

// Negative counts are clamped to 0 before the size_t cast; the two upload counts are ignored. A
// false answer from the caller returns 1, which aborts the transfer.
int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto& progress = *static_cast<Progress*>(user);
  if (progress.options->progress(static_cast<size_t>(std::max<curl_off_t>(received, 0)),
                                 static_cast<size_t>(std::max<curl_off_t>(total, 0))))
    return 0;
  progress.cancelled = true;
  return 1;  // abandons the transfer
}

DownloadResult Failed(std::string error) {
  DownloadResult result;
  result.error = std::move(error);
  return result;
}

// Fetches the address into `body`; returns an empty string or the reason it failed.
std::string Fetch(const std::string& address, const DownloadOptions& options, Body& body,
                  Progress& progress) {
  // call_once runs curl_global_init once per process, before any handle is made.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  CURL* curl = curl_easy_init();
  if (!curl) return N_("The download cannot be started.");
  char curlError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are limited to http and https as well, so a followed Location cannot switch
  // protocol.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.timeoutSeconds);
  // NOSIGNAL keeps libcurl's timeouts from using signals, as needed when downloads run off the
  // main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velloria");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  if (options.progress) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // The status is read before cleanup frees the handle; it stays 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  if (code == CURLE_OK) {
    // A completed transfer with status 400 or more still fails, so an error page is never returned
    // as content.
    if (status >= 400)
      return FillMessage(N_("The server answered with HTTP status %1."), {std::to_string(status)});
    return {};
  }
  // Every abort arrives only as a failed code, so the flags pick the message, cancellation first.
  if (progress.cancelled) return kDownloadCancelled;
  if (body.outOfMemory) return kPictureOutOfMemory;
  // A truncated answer under firstBytesOnly counts as success, the kept bytes being the wanted
  // prefix.
  if (body.tooLarge && body.firstBytesOnly && status < 400) return {};
  if (body.tooLarge) {
    // The limit is shown in whole megabytes, rounded down: the default 200 MiB reads 200.
    return FillMessage(N_("The answer is larger than %1 MB; the download was abandoned."),
                       {std::to_string(options.maxBytes / (1024 * 1024))});
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    return FillMessage(N_("The download took longer than %1 seconds and was abandoned."),
                       {std::to_string(options.timeoutSeconds)});
  }
  // libcurl's specific text is used when it filled the buffer, else the generic text for the code.
  const std::string detail = curlError[0] ? curlError : curl_easy_strerror(code);
  return FillMessage(N_("The download failed: %1"), {detail});
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  std::string lowered = address.substr(0, 8);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered.rfind("http://", 0) == 0 || lowered.rfind("https://", 0) == 0;
}

FetchResult FetchBytes(const std::string& address, const DownloadOptions& options) {
  FetchResult result;
  if (!IsWebAddress(address)) {
    result.error = N_("Only http:// and https:// addresses can be downloaded.");
    return result;
  }
  Body body;
  body.maxBytes = options.maxBytes;
  body.firstBytesOnly = options.firstBytesOnly;
  Progress progress{&options};
  result.error = Fetch(address, options, body, progress);
  result.cancelled = progress.cancelled;
  // Bytes are handed over only on success; a failed fetch returns none.
  if (result.ok()) result.bytes = std::move(body.bytes);
  return result;
}

DownloadResult DownloadImage(const std::string& address, const DownloadOptions& options) {
  FetchResult fetched = FetchBytes(address, options);
  if (!fetched.ok()) {
    DownloadResult failed = Failed(fetched.error);
    failed.cancelled = fetched.cancelled;
    return failed;
  }
  std::vector<uint8_t>& bytes = fetched.bytes;

  // The first five bytes decide the format.
  const size_t head = std::min<size_t>(bytes.size(), 5);
  // SniffFormat sees at most five bytes; a shorter answer passes only what it has.
  const PictureFormat format = SniffFormat(bytes.data(), head);
  if (format == PictureFormat::Unknown) return Failed(kUnrecognizedFileFormat);

  PictureResult picture = ReadPictureMemory(bytes.data(), bytes.size(), format);
  if (!picture.ok()) return Failed(picture.error);
  DownloadResult result;
  result.bitmap = std::move(picture.bitmap);
  // Whatever layout the decoder gives, the result leaves as 24-bit.
  if (result.bitmap.format() != PixelFormat::Bgr24) result.bitmap.setFormat(PixelFormat::Bgr24);
  result.format = format;
  return result;
}

}  // namespace velloria
