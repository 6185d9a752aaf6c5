/*
 * Checks the update site's address, fetches only the start of its version file, and compares the
 * first line with the installed version. CheckSiteVersion runs SitePage, then FetchBytes, then
 * JudgeVersionAnswer. Each step that fails fills error and leaves the verdict at NoInformation.
 * The comparison is plain string equality, so "4.0" and "4.00" count as different versions.
 */
#include "engine/update_check.h"

#include <cctype>

#include "engine/download.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

constexpr size_t kLongestVersion = 16;

// Accepts digit groups separated by single points. digitBefore is cleared at each point, so
// "1..2", ".1" and "1." all fail while "1.2.0" passes.
bool IsVersionNumber(std::string_view text) {
  if (text.empty() || text.size() > kLongestVersion) return false;
  bool digitBefore = false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digitBefore = true;
    } else if (c == '.' && digitBefore) {
      digitBefore = false;
    } else {
      return false;
    }
  }
  return digitBefore;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string SitePage(std::string_view siteAddress, std::string_view path) {
  std::string site(siteAddress);
  if (!IsWebAddress(site)) return {};
  for (const char c : site) {
    // Any blank, control character or DEL anywhere in the address refuses it.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return {};
  }
  // The host starts right after the scheme's "://".
  const size_t host = site.find("://") + 3;
  while (site.size() > host && site.back() == '/') site.pop_back();
  // Nothing after the scheme, or a further slash where the host should start, means there is no
  // host.
  if (site.size() <= host || site[host] == '/') return {};
  return site + std::string(path);
}

std::optional<std::string> AnnouncedVersion(std::string_view answer) {
  if (answer.size() < 4) return std::nullopt;
  // Only the text up to the first CR or LF counts. For a one-line answer, find_first_of gives npos
  // and substr then takes all of it.
  const std::string_view line = Trimmed(answer.substr(0, answer.find_first_of("\r\n")));
  if (!IsVersionNumber(line)) return std::nullopt;
  return std::string(line);
}

UpdateAnswer JudgeVersionAnswer(std::string_view answer, std::string_view installedVersion) {
  UpdateAnswer result;
  const std::optional<std::string> announced = AnnouncedVersion(answer);
  if (!announced) {
    result.error = N_("The site's answer holds no version number.");
    return result;
  }
  result.version = *announced;
  // Any announced version other than the installed one is NewVersion, older ones included.
  result.verdict =
      *announced == installedVersion ? UpdateVerdict::UpToDate : UpdateVerdict::NewVersion;
  return result;
}

UpdateAnswer CheckSiteVersion(const std::string& siteAddress, const std::string& installedVersion,
                              long timeoutSeconds, const std::function<bool()>& keepGoing) {
  UpdateAnswer result;
  const std::string address = SitePage(siteAddress, kVersionFilePath);
  if (address.empty()) {
    result.error = N_("The update site's address is not an http:// or https:// address.");
    return result;
  }
  DownloadOptions options;
  options.timeoutSeconds = timeoutSeconds;
  // The download stops after kVersionFileBytesRead bytes, which is room for a 16-character version
  // line and its line end.
  options.maxBytes = kVersionFileBytesRead;
  options.firstBytesOnly = true;
  // The callback ignores both byte counts and relays keepGoing's answer. Without keepGoing, the
  // options keep their default progress.
  if (keepGoing) options.progress = [&keepGoing](size_t, size_t) { return keepGoing(); };
  const FetchResult fetched = FetchBytes(address, options);
  if (!fetched.ok()) {
    result.error = fetched.error;
    return result;
  }
  // The bytes become text, so an HTML page or junk fails in IsVersionNumber rather than here.
  const std::string answer(fetched.bytes.begin(), fetched.bytes.end());
  return JudgeVersionAnswer(answer, installedVersion);
}

}  // namespace velloria
