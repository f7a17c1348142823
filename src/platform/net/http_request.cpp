/*
 * Starts downloads through the current engine's net system; a request that cannot start comes back
 * already done with an error text, so callers handle it like any other.
 */
#include "platform/net/http.h"

#include "platform/core/engine.h"

namespace sp {

NetSystem* NetSystem::current() { return Engine::exists() ? Engine::current().system<NetSystem>() : nullptr; }

std::shared_ptr<HttpRequest> HttpRequest::get(const std::string& url) {
  std::shared_ptr<HttpRequest> req(new HttpRequest(url));
  if (NetSystem* net = NetSystem::current()) {
    net->start(req);
  } else {
    req->error_ = "no network service";
    req->done_ = true;
  }
  return req;
}

bool NetSystem::refuseOffline(HttpRequest& req) {
  // Without an engine nothing counts as offline.
  if (!Engine::exists() || Engine::current().app().online()) return false;
  req.error_ = "Network is not reachable";
  req.done_ = true;
  return true;
}

}  // namespace sp
