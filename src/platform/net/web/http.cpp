#include "platform/net/http.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace sp {

// The browser's fetch: it follows redirects, and a page may reach only servers that allow it
// (CORS); a refused or unreachable server answers with status 0.
struct NetSystem::Impl {
  std::map<emscripten_fetch_t*, std::shared_ptr<HttpRequest>> running;
  std::vector<emscripten_fetch_t*> finished;  // by the browser, between frames
};

namespace {

void onFinished(emscripten_fetch_t* fetch) {
  if (auto* finished = static_cast<std::vector<emscripten_fetch_t*>*>(fetch->userData)) finished->push_back(fetch);
}

bool httpUrl(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

NetSystem::NetSystem(HttpLimits limits) : limits_(limits), impl_(std::make_unique<Impl>()) {}

NetSystem::~NetSystem() {
  for (auto& [fetch, req] : impl_->running) {
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    req->error_ = "cancelled";
    req->done_ = true;
  }
}

void NetSystem::start(const std::shared_ptr<HttpRequest>& req) {
  if (refuseOffline(*req)) return;
  if (!httpUrl(req->url_)) {
    req->error_ = "only http and https addresses are fetched";
    req->done_ = true;
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = &impl_->finished;
  attr.onsuccess = onFinished;
  attr.onerror = onFinished;
  // The browser has no stall limit of its own: the connect and stall limits together bound a
  // request that never answers.
  attr.timeoutMSecs = static_cast<unsigned long>(limits_.connectSeconds + limits_.stallSeconds) * 1000ul;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, req->url_.c_str());
  impl_->running[fetch] = req;
}

void NetSystem::poll() {
  std::vector<emscripten_fetch_t*> finished;
  finished.swap(impl_->finished);
  for (emscripten_fetch_t* fetch : finished) {
    auto it = impl_->running.find(fetch);
    if (it == impl_->running.end()) continue;
    std::shared_ptr<HttpRequest> req = it->second;
    req->status_ = fetch->status;
    if (fetch->status == 0) {
      req->error_ = "cannot reach " + req->url_ + " (refused, unreachable or not allowed to this page)";
    } else if (fetch->status < 200 || fetch->status >= 300) {
      req->error_ = "The requested URL returned error: " + std::to_string(fetch->status);
    } else if (fetch->numBytes > HttpRequest::kMaxBodyBytes) {
      req->error_ = "response too large";
    } else {
      req->body_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    req->done_ = true;
    impl_->running.erase(it);
    emscripten_fetch_close(fetch);
  }
}

}  // namespace sp
