#include "engine/download.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/intake.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// A small HTTP server on 127.0.0.1 with an ephemeral port, answering each GET from a
// table of canned answers. A route marked `hang` never answers and waits for the client
// to give up.
class LocalServer {
 public:
  struct Answer {
    std::string statusLine = "200 OK";
    std::string headers;
    std::vector<uint8_t> body;
    bool hang = false;
  };

  explicit LocalServer(std::map<std::string, Answer> routes) : routes_(std::move(routes)) {
    // A proxy named in the environment must not take the loopback requests.
    ::setenv("no_proxy", "127.0.0.1", 1);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LocalServer() {
    stop_ = true;
    acceptor_.join();
    ::close(listener_);
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& t : connections_) t.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }
  void Serve(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const auto route = routes_.find(path);
    Answer answer;
    if (route != routes_.end()) {
      answer = route->second;
    } else {
      answer.statusLine = "404 Not Found";
      answer.body = {'n', 'o'};
    }
    if (answer.hang) {
      // Wait until the client closes the connection (or the server stops).
      while (!stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) break;
      }
    } else {
      std::string head = "HTTP/1.1 " + answer.statusLine + "\r\nContent-Length: " +
                         std::to_string(answer.body.size()) + "\r\n" + answer.headers +
                         "Connection: close\r\n\r\n";
      ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
      ::send(client, answer.body.data(), answer.body.size(), MSG_NOSIGNAL);
    }
    ::close(client);
  }

  std::map<std::string, Answer> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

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
    routes["/cut.png"].body.assign(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    routes["/empty"].body = {};
    routes["/server-error"] = {"500 Internal Server Error", "", png, false};
    routes["/moved"] = {"302 Found", "Location: /pic.png\r\n", {}, false};
    routes["/slow"].hang = true;
    routes["/big"].body = png;
    routes["/big"].body.resize(5000, 0);
    return routes;
  }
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
  const DownloadResult jpeg = DownloadImage(server.url("/pic.jpg"));
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;
  EXPECT_EQ(jpeg.format, PictureFormat::Jpeg);
  EXPECT_EQ(jpeg.bitmap.width(), 3);
  EXPECT_EQ(jpeg.bitmap.height(), 2);
}

TEST_F(DownloadTest, FailuresComeBackAsReadableErrors) {
  DownloadOptions options;
  options.timeoutSeconds = 1;
  options.maxBytes = 1000;
  struct Case {
    std::string address;
    std::string expected;  // the message, or a part of it
  };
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
  EXPECT_EQ(history.Position(), 1);
}

TEST(DownloadNetworkTest, RefusedConnectionIsReported) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  // A port that was just free: nothing listens there.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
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
  EXPECT_NE(r.error.find("The download failed"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace velloria
