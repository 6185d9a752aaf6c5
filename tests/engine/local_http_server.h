// A small HTTP server for download tests, on 127.0.0.1 with a port of its own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velloria {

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
      std::string head = "HTTP/1.1 " + answer.statusLine +
                         "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\n" +
                         answer.headers + "Connection: close\r\n\r\n";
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

}  // namespace velloria
