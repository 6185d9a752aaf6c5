// The update check: the product site's version file, read and compared with the version
// of this program, and the addresses of the site's pages. The site's address is a setting;
// only the paths below are fixed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velloria {

inline constexpr char kVersionFilePath[] = "/currentversion.txt";
inline constexpr char kHelpPagePath[] = "/velloria-help/";
inline constexpr char kDownloadPagePath[] = "/download-velloria/";
inline constexpr char kDonationPagePath[] = "/donate-velloria/";
// The whole request, connection included.
inline constexpr long kUpdateCheckTimeoutSeconds = 10;
// The version file is read no further than this.
inline constexpr size_t kVersionFileBytesRead = 32;

// The page at `path` of the site at `siteAddress`: the address without trailing slashes,
// then the path. Empty when the site is not an http:// or https:// address with a host,
// or holds blanks or control characters (the address then opens nothing).
std::string SitePage(std::string_view siteAddress, std::string_view path);

// The version the site announces: the first line of the answer without surrounding
// blanks, when it is a version number (digits separated by single points, e.g. "4.00" or
// "1.2.0", at most 16 characters). An answer shorter than four bytes, or one that does not
// start with such a line (an HTML page, junk), tells nothing.
std::optional<std::string> AnnouncedVersion(std::string_view answer);

enum class UpdateVerdict {
  NoInformation,  // no site, a failed request, a time-out or an answer that tells nothing
  UpToDate,       // the site announces this program's version
  NewVersion,     // the site announces another version (older ones too: it is what the site offers)
};

struct UpdateAnswer {
  UpdateVerdict verdict = UpdateVerdict::NoInformation;
  std::string version;  // the announced version, when there is one
  std::string error;    // why there is no information (for the manual check's message)
};

// Compares what the site answered with `installedVersion`.
UpdateAnswer JudgeVersionAnswer(std::string_view answer, std::string_view installedVersion);

// Asks the site for its version file and judges the answer. Blocks up to `timeoutSeconds`;
// run it away from the window's thread. `keepGoing`, when given, is asked while the
// request runs; returning false abandons it.
UpdateAnswer CheckSiteVersion(const std::string& siteAddress, const std::string& installedVersion,
                              long timeoutSeconds = kUpdateCheckTimeoutSeconds,
                              const std::function<bool()>& keepGoing = {});

}  // namespace velloria
