#pragma once
// HTTP download requests, polled once per frame by the net system: a request gives text or
// bytes, or an error text. Only http and https are fetched, and bodies are bounded.
//
// A request fails when the server cannot be reached within HttpLimits::connectSeconds, or when
// no byte arrives for HttpLimits::stallSeconds; there is no limit on the total time, so a slow
// but live download (a long video on a poor link) completes. There is no retry. While the
// application is not reachable (--offline) every request fails at once with an error text.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "platform/core/system.h"

namespace sp {

class HttpRequest {
 public:
  static constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  // Starts a GET; the net system must be installed in the current engine.
  static std::shared_ptr<HttpRequest> get(const std::string& url);

  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  long status() const { return status_; }
  // The body; raw bytes, also for pictures and videos.
  const std::string& text() const { return body_; }
  const std::string& error() const { return error_; }

 private:
  friend class NetSystem;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  std::string url_;
  std::string body_;
  std::string error_;
  std::string errorBuffer_;
  long status_ = 0;
  bool done_ = false;
};

// co_await waitFor(request) in a routine.
inline WaitUntil waitFor(std::shared_ptr<HttpRequest> request) {
  return WaitUntil{[request] { return request->done(); }};
}

struct HttpLimits {
  long connectSeconds = 10;
  long stallSeconds = 30;
};

class NetSystem : public System {
 public:
  explicit NetSystem(HttpLimits limits = {});
  ~NetSystem() override;
  static NetSystem* current();
  void start(const std::shared_ptr<HttpRequest>& request);
  void beginFrame(Engine&) override { poll(); }
  void poll();

 private:
  // While the application is offline: fails the request and returns true.
  static bool refuseOffline(HttpRequest& req);
  struct Impl;
  HttpLimits limits_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sp
