// The update check against a local HTTP server: what the site answers decides between a new
// version, the same version and no information; nothing the site says is ever more than a
// version number.
#include "engine/update_check.h"

#include <gtest/gtest.h>

#include "engine/local_http_server.h"

namespace velloria {
namespace {

// SitePage accepts only http or https addresses with a host, in any letter case, collapses
// trailing slashes to one before adding the path, and returns the empty string for anything else.
TEST(SitePage, JoinsTheSiteAndThePathAndRefusesOtherAddresses) {
  EXPECT_EQ(SitePage("https://example.org", kHelpPagePath), "https://example.org/velloria-help/");
  EXPECT_EQ(SitePage("http://example.org/sub//", kVersionFilePath),
            "http://example.org/sub/currentversion.txt");
  EXPECT_EQ(SitePage("HTTPS://example.org", kDownloadPagePath),
            "HTTPS://example.org/download-velloria/");
  // The refused inputs cover other schemes, a missing or empty host, a space and a line break.
  for (const char* refused :
       {"", "example.org", "file:///etc/passwd", "ftp://example.org", "https://", "https:///",
        "https://exa mple.org", "https://a\nb", "javascript:alert(1)"}) {
    EXPECT_EQ(SitePage(refused, kHelpPagePath), "") << refused;
  }
}

TEST(AnnouncedVersion, OnlyAVersionNumberOnTheFirstLineCounts) {
  struct Case {
    const char* answer;
    const char* version;  // nullptr: no information
  };
  // A version is accepted when its first line, trimmed of spaces, is four or more bytes of digits
  // joined by single dots, with no dot first or last and no more than a version number's length.
  const Case cases[] = {
      {"4.00", "4.00"},
      {"3.97\r\nmore text", "3.97"},
      {" 1.2.0 \n", "1.2.0"},
      {"12.5", "12.5"},
      {"3.", nullptr},  // shorter than four bytes
      {"", nullptr},
      {"4.0", nullptr},  // three bytes
      {"<!DOCTYPE html><html>", nullptr},
      {"4..0", nullptr},
      {".400", nullptr},
      {"4.00.", nullptr},
      {"v4.00", nullptr},
      {"1.2.3.4.5.6.7.8.9", nullptr},  // longer than a version number
      {"\x01\x02\x03\x04", nullptr},
  };
  for (const Case& c : cases) {
    const auto version = AnnouncedVersion(c.answer);
    if (c.version == nullptr) {
      EXPECT_FALSE(version.has_value()) << c.answer;
    } else {
      EXPECT_EQ(version.value_or("none"), c.version) << c.answer;
    }
  }
}

// A site whose version file answers with `status` and `body` (or never answers).
LocalServer Site(const std::string& status, const std::string& body,
                 const std::string& headers = {}, bool hang = false) {
  // The server has only the /currentversion.txt route; hang keeps it from ever answering.
  LocalServer::Answer answer;
  answer.statusLine = status;
  answer.headers = headers;
  answer.body.assign(body.begin(), body.end());
  answer.hang = hang;
  return LocalServer({{"/currentversion.txt", answer}});
}

TEST(CheckSiteVersion, JudgesWhatTheLocalSiteAnswers) {
  struct Case {
    const char* name;
    std::string status;
    std::string body;
    std::string headers;
    UpdateVerdict verdict;
    const char* version;
  };
  // Any announced version other than the current 3.97 counts as new, even an older one; only an
  // equal one is up to date.
  const Case cases[] = {
      {"newer", "200 OK", "4.00\n", "", UpdateVerdict::NewVersion, "4.00"},
      {"same", "200 OK", "3.97", "", UpdateVerdict::UpToDate, "3.97"},
      {"older is offered too", "200 OK", "3.50\r\n", "", UpdateVerdict::NewVersion, "3.50"},
      {"long answer, first bytes read", "200 OK", "4.01\n" + std::string(100000, 'x'), "",
       UpdateVerdict::NewVersion, "4.01"},
      {"garbage", "200 OK", "<html><body>Moved</body></html>", "", UpdateVerdict::NoInformation,
       ""},
      {"short", "200 OK", "4.", "", UpdateVerdict::NoInformation, ""},
      {"empty", "200 OK", "", "", UpdateVerdict::NoInformation, ""},
      {"not found", "404 Not Found", "4.00", "", UpdateVerdict::NoInformation, ""},
      {"redirect loop", "302 Found", "", "Location: /currentversion.txt\r\n",
       UpdateVerdict::NoInformation, ""},
  };
  for (const Case& c : cases) {
    const LocalServer server = Site(c.status, c.body, c.headers);
    // The version file is the only route: another path would answer 404.
    const UpdateAnswer answer = CheckSiteVersion(server.url("/"), "3.97", 5);
    EXPECT_EQ(answer.verdict, c.verdict) << c.name;
    EXPECT_EQ(answer.version, c.version) << c.name;
    // An error text is present exactly when the verdict is NoInformation.
    EXPECT_EQ(answer.error.empty(), c.verdict != UpdateVerdict::NoInformation) << c.name;
  }
}

TEST(CheckSiteVersion, ASiteThatNeverAnswersGivesNoInformationAfterTheTimeOut) {
  const LocalServer server = Site("200 OK", "4.00", {}, true);
  // With a one-second time-out the silent site gives NoInformation, and the error states the
  // time-out in seconds.
  const UpdateAnswer answer = CheckSiteVersion(server.url(""), "3.97", 1);
  EXPECT_EQ(answer.verdict, UpdateVerdict::NoInformation);
  EXPECT_NE(answer.error.find("1 seconds"), std::string::npos) << answer.error;
}

TEST(CheckSiteVersion, AnUnreachableOrInvalidSiteGivesNoInformation) {
  // Nothing listens on port 1.
  EXPECT_EQ(CheckSiteVersion("http://127.0.0.1:1", "3.97", 2).verdict,
            UpdateVerdict::NoInformation);
  // A file address gives NoInformation and comes with a non-empty error.
  const UpdateAnswer invalid = CheckSiteVersion("file:///etc/hostname", "3.97", 2);
  EXPECT_EQ(invalid.verdict, UpdateVerdict::NoInformation);
  EXPECT_FALSE(invalid.error.empty());
}

TEST(CheckSiteVersion, KeepGoingFalseAbandonsTheRequest) {
  const LocalServer server = Site("200 OK", "4.00", {}, true);
  // The callback returns false, so the request is abandoned rather than waiting out the 30
  // seconds.
  const UpdateAnswer answer = CheckSiteVersion(server.url(""), "3.97", 30, [] { return false; });
  EXPECT_EQ(answer.verdict, UpdateVerdict::NoInformation);
}

}  // namespace
}  // namespace velloria
