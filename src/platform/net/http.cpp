/*
 * Runs HTTP downloads through one curl multi handle, with no thread of its own: start() sets up an
 * easy handle and adds it, and transfers advance only while poll() is called repeatedly. poll()
 * also settles the requests that have ended. The running map ties each easy handle to its request,
 * and its shared pointer keeps alive the body and error buffer that curl writes into, even if the
 * caller lets go of the request.
 */
#include "platform/net/http.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/net/curl_library.h"

namespace sp {

// A non-null multi or a non-empty running implies that curl is set; poll() and the destructor rely
// on this.
struct NetSystem::Impl {
  const curl::Api* curl = nullptr;  // opened with the first request
  CURLM* multi = nullptr;
  std::map<CURL*, std::shared_ptr<HttpRequest>> running;
};

namespace {

// user is the request's body_. Returning less than n makes curl fail with CURLE_WRITE_ERROR, which
// poll() reports as too large; this catches bodies whose length was not announced. A body of
// exactly kMaxBodyBytes still passes.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* req = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (req->size() + n > HttpRequest::kMaxBodyBytes) return 0;  // aborts the transfer
  req->append(data, n);
  return n;
}

}  // namespace

NetSystem::NetSystem(HttpLimits limits) : limits_(limits), impl_(std::make_unique<Impl>()) {}

NetSystem::~NetSystem() {
  // Requests that callers still hold are marked done, so nobody waits on them for ever. The easy
  // handles must leave the multi handle before it is cleaned up.
  for (auto& [easy, req] : impl_->running) {
    impl_->curl->curl_multi_remove_handle(impl_->multi, easy);
    impl_->curl->curl_easy_cleanup(easy);
    req->error_ = "cancelled";
    req->done_ = true;
  }
  if (impl_->multi) impl_->curl->curl_multi_cleanup(impl_->multi);
}

void NetSystem::start(const std::shared_ptr<HttpRequest>& req) {
  if (refuseOffline(*req)) return;
  // curl (and OpenSSL with it, 2.4 MB) starts on the first request: a level run makes none.
  if (!impl_->multi) {
    std::string why;
    impl_->curl = curl::api(why);
    if (!impl_->curl) {
      req->error_ = "cannot fetch: curl is not installed (" + why + ")";
      req->done_ = true;
      return;
    }
    impl_->curl->curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = impl_->curl->curl_multi_init();
  }
  CURL* easy = impl_->curl->curl_easy_init();
  impl_->curl->curl_easy_setopt(easy, CURLOPT_URL, req->url_.c_str());
  impl_->curl->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  impl_->curl->curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  impl_->curl->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Turns a status of 400 or above into a curl error, so poll() sets error_ for a 404 instead of
  // treating its page as a result.
  impl_->curl->curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
  // A stall (under one byte a second for stallSeconds) ends the request; a total limit would
  // also cut slow downloads that are still moving.
  impl_->curl->curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpRequest::kMaxBodyBytes));
  impl_->curl->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  impl_->curl->curl_easy_setopt(easy, CURLOPT_WRITEDATA, &req->body_);
  // Sized before its address is given to curl, and not to be resized during the transfer. The
  // zeros make it read as empty when curl writes no message.
  req->errorBuffer_.assign(CURL_ERROR_SIZE, '\0');
  impl_->curl->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, req->errorBuffer_.data());
  impl_->curl->curl_multi_add_handle(impl_->multi, easy);
  impl_->running[easy] = req;
}

void NetSystem::poll() {
  if (impl_->running.empty()) return;
  int still = 0;
  impl_->curl->curl_multi_perform(impl_->multi, &still);
  int queued = 0;
  while (CURLMsg* msg = impl_->curl->curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    auto it = impl_->running.find(easy);
    if (it == impl_->running.end()) continue;
    std::shared_ptr<HttpRequest> req = it->second;
    // Read for failed transfers too, so a 404 leaves both a status and an error; it is 0 when no
    // response came.
    impl_->curl->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &req->status_);
    if (msg->data.result != CURLE_OK) {
      // curl's detailed message names the cause (the 404, the refused port).
      const std::string detail = req->errorBuffer_.c_str();
      const bool tooLarge = msg->data.result == CURLE_WRITE_ERROR || msg->data.result == CURLE_FILESIZE_EXCEEDED;
      req->error_ = tooLarge ? "response too large"
                    : detail.empty()                       ? impl_->curl->curl_easy_strerror(msg->data.result)
                                                           : detail;
    }
    req->done_ = true;
    // msg does not survive this call, so its result has to be read before. The map entry goes
    // last, since erasing it may free the request and its buffers.
    impl_->curl->curl_multi_remove_handle(impl_->multi, easy);
    impl_->curl->curl_easy_cleanup(easy);
    impl_->running.erase(it);
  }
}

}  // namespace sp
