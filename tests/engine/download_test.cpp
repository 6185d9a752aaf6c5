/*
 * Tests DownloadImage against a LocalServer on the loopback, whose routes are built by Routes():
 * encoded copies of one small picture, plus a non-picture page, a truncated and an empty body, an
 * error status, a redirect, a route that never answers and an oversized body. The tests check that
 * the format is chosen by the content, that each failure comes back as error text with an empty
 * bitmap, that the startup intake turns an address into the source, that the progress callback
 * sees the bytes and can cancel, and that a refused connection is reported.
 */
#include "engine/download.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/intake.h"
#include "engine/local_http_server.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// Turns text into a byte vector so it can serve as a route body.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A fixed 3x2 picture that every route is encoded from; pixel (2,1), for example, is
// RgbColour(120, 90, 33).
Bitmap Picture() {
  Bitmap b(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) b.setColour(x, y, RgbColour(60 * x, 90 * y, 33));
  return b;
}

class DownloadTest : public ::testing::Test {
 protected:
  static std::map<std::string, LocalServer::Answer> Routes() {
    const std::vector<uint8_t> png = EncodePng(Picture());
    std::map<std::string, LocalServer::Answer> routes;
    routes["/pic.png"].body = png;
    routes["/pic.bmp"].body = EncodeBmp(Picture());
    routes["/pic.jpg"].body = EncodeJpeg(Picture(), 95, 0);
    // The name says nothing: the content decides.
    routes["/picture"].body = png;
    routes["/page.html"].body = Bytes("<html><body>not a picture</body></html>");
    // Keeps only the first half of the PNG, so its first bytes still say PNG but decoding cannot
    // finish; the failure test expects kPictureDamaged.
    routes["/cut.png"].body.assign(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    routes["/empty"].body = {};
    // The body is a valid PNG, so the 500 expected in the failure test shows that the status is
    // judged before the content.
    routes["/server-error"] = {"500 Internal Server Error", "", png, false};
    // The redirect has no body; the recognition test expects a PNG from /moved, so the download
    // has to follow the Location header to /pic.png.
    routes["/moved"] = {"302 Found", "Location: /pic.png\r\n", {}, false};
    // This route never answers; it drives both the time-out case and the cancel case.
    routes["/slow"].hang = true;
    routes["/big"].body = png;
    // The body becomes 5000 bytes, above the 1000-byte maxBytes of the failure test.
    routes["/big"].body.resize(5000, 0);
    return routes;
  }
  // Each test gets its own server, built from a fresh set of routes.
  LocalServer server{Routes()};
};

TEST_F(DownloadTest, PicturesAreRecognisedByTheirFirstBytes) {
  struct Case {
    const char* path;
    PictureFormat format;
  };
  const Case cases[] = {{"/pic.png", PictureFormat::Png},
                        {"/pic.bmp", PictureFormat::Bmp},
                        {"/picture", PictureFormat::Png},
                        {"/moved", PictureFormat::Png}};
  for (const Case& c : cases) {
    const DownloadResult r = DownloadImage(server.url(c.path));
    ASSERT_TRUE(r.ok()) << c.path << ": " << r.error;
    EXPECT_EQ(r.format, c.format) << c.path;
    EXPECT_EQ(r.bitmap, Picture()) << c.path;
  }
  // JPEG at quality 95 is lossy, so only the size and the format are checked, not the pixels.
  const DownloadResult jpeg = DownloadImage(server.url("/pic.jpg"));
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;
  EXPECT_EQ(jpeg.format, PictureFormat::Jpeg);
  EXPECT_EQ(jpeg.bitmap.width(), 3);
  EXPECT_EQ(jpeg.bitmap.height(), 2);
}

TEST_F(DownloadTest, FailuresComeBackAsReadableErrors) {
  DownloadOptions options;
  // With a one-second time-out the hanging route fails fast, and the message names that second.
  options.timeoutSeconds = 1;
  options.maxBytes = 1000;
  struct Case {
    std::string address;
    std::string expected;  // the message, or a part of it
  };
  // The expected strings are matched as substrings; /missing is not in the routes, so the server
  // answers 404.
  const Case cases[] = {
      {server.url("/missing"), "HTTP status 404"},
      {server.url("/server-error"), "HTTP status 500"},
      {server.url("/page.html"), kUnrecognizedFileFormat},
      {server.url("/empty"), kUnrecognizedFileFormat},
      {server.url("/cut.png"), kPictureDamaged},
      {server.url("/slow"), "longer than 1 seconds"},
      {server.url("/big"), "larger than"},
      {"ftp://127.0.0.1/pic.png", "Only http:// and https://"},
      {"pic.png", "Only http:// and https://"},
  };
  for (const Case& c : cases) {
    const DownloadResult r = DownloadImage(c.address, options);
    EXPECT_FALSE(r.ok()) << c.address;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.address << ": " << r.error;
    // A failed download leaves no partial picture behind.
    EXPECT_TRUE(r.bitmap.empty()) << c.address;
  }
}

TEST_F(DownloadTest, StartupAddressBecomesTheSource) {
  Workspace ws;
  History history;
  ws.SourceDpi = 96;
  // The address test is on the lowered text.
  std::string address = server.url("/pic.png");
  address.replace(0, 4, "HTTP");
  const IntakeResult r = LoadImageAtStartup(ws, address, history);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ws.Source, Picture());
  EXPECT_EQ(ws.Drawing, Picture());
  EXPECT_EQ(r.statusText, "Velloria image - 3x2 - 96 dpi");
  EXPECT_EQ(history.Position(), 1);  // source and drawing as one step

  // A failed download keeps the previous source.
  const IntakeResult failed = LoadImageAtStartup(ws, server.url("/page.html"), history);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, kUnrecognizedFileFormat);
  EXPECT_EQ(ws.Source, Picture());
  // The failed load adds no history step.
  EXPECT_EQ(history.Position(), 1);
}

TEST_F(DownloadTest, TheProgressSeesTheBytesAndCanCancel) {
  LocalServer server(Routes());
  size_t lastReceived = 0, lastTotal = 0;
  DownloadOptions options;
  options.progress = [&](size_t received, size_t total) {
    lastReceived = received;
    lastTotal = total;
    return true;
  };
  const DownloadResult whole = DownloadImage(server.url("/pic.png"), options);
  ASSERT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(lastReceived, EncodePng(Picture()).size());
  // The last call reports the whole body as both received and total.
  EXPECT_EQ(lastTotal, lastReceived);

  // A server that never answers: the download ends when the progress says so, long before
  // the time-out, and says it was cancelled.
  int calls = 0;
  // Returns true on calls 1 and 2 and false on call 3; calls staying at 3 shows that no further
  // progress call follows the refusal.
  options.progress = [&calls](size_t, size_t) { return ++calls < 3; };
  const DownloadResult cancelled = DownloadImage(server.url("/slow"), options);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.error, kDownloadCancelled);
  EXPECT_EQ(calls, 3);
}

TEST(DownloadNetworkTest, RefusedConnectionIsReported) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  // A port that was just free: nothing listens there.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port makes bind take a free port that the system picks; getsockname reads it back,
  // and close frees it again, so the connection is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  const DownloadResult r =
      DownloadImage("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/a.png");
  EXPECT_FALSE(r.ok());
  // The refusal arrives as a general download failure, not as an HTTP status.
  EXPECT_NE(r.error.find("The download failed"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace velloria
