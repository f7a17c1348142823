#pragma once
// A real HTTP server on 127.0.0.1 at a free port, for tests: add routes to server(), then
// start(). It stops when destroyed; handlers that wait should watch stopping().
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sp::test {

class LocalHttpServer {
 public:
  // One request per connection: a kept-alive idle connection would hold stop() for seconds.
  LocalHttpServer() { server_.set_keep_alive_max_count(1); }
  ~LocalHttpServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return server_; }
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections wait until the thread accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so a server destroyed at once would be
    // joined for ever: return only once it runs.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool stopping() const { return stopping_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

}  // namespace sp::test
