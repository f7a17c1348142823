/*
 * Gives promotion tests an engine whose downloads really travel over HTTP to a local server and
 * end up in a private folder. A test sets answers with serve() or pictureDescriptor(), loads a
 * scene, runs frames through until() or settle(), then checks files, log lines and request counts.
 * The server answers on its own thread, so routes and counts are shared under one mutex. Requests
 * take real time, which is why the waits measure the clock and not a number of frames.
 */
#pragma once
// A headless engine with a data directory in a temporary folder, the real HTTP transport and a
// cpp-httplib server on 127.0.0.1 whose answers a test sets per path.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "game/promotion/FullscreenCrossPromotionHandler.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/NativeAdsHandler.h"
#include "game/promotion/SelfCrossPromotionHandler.h"
#include "game/promotion/VideoCrossPromotionHandler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/http.h"
#include "support/engine_fixture.h"
#include "support/http_server.h"

namespace promo::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, so comparing it with expected contents
// fails without an exception.
inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline const fs::path kMedia = fs::path(SKYPARK_TEST_FIXTURES) / "media";

class PromoTest : public sp::test::EngineTest {
 protected:
  // Kept short so that a test of a silent server ends soon after the data stops.
  static constexpr long kStallSeconds = 1;

  // The process id separates test processes running side by side, and the counter separates
  // fixtures within one process.
  PromoTest() : dir_(fs::temp_directory_path() / ("skypark-promo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine().setDataDir(std::make_unique<sp::DataDir>(dir_));
    engine().addSystem(std::make_unique<sp::NetSystem>(sp::HttpLimits{2, kStallSeconds}));
    // These flags are static, so a check made in an earlier test would otherwise suppress the one
    // a later test waits for.
    MoreAppsHandler::_updatesChecked = false;
    NativeAdsHandler::_updatesChecked = false;
    SelfCrossPromotionHandler::_updatesChecked = false;
    VideoCrossPromotionHandler::_updatesChecked = false;
    FullscreenCrossPromotionHandler::_updatesChecked = false;
    picture_ = readFile(kMedia / "picture.png");
    // One handler takes every GET path and looks its answer up on arrival, so tests can add or
    // change routes while the server runs.
    server_.server().Get(".*", [this](const httplib::Request& q, httplib::Response& r) { answer(q, r); });
    server_.start();
  }
  ~PromoTest() override {
    // The engine goes first, before the folder it stores files in. It belongs to the base class,
    // so without this it would also outlive server_, which is destroyed with this class.
    engine_.reset();
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // What the server answers at a path: status and body. "/cut" promises more than it sends,
  // "/stall" sends a byte and goes silent; anything unset is a 404.
  void serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  std::string url(const std::string& path) const { return server_.url(path); }

  // A descriptor of n picture apps "App<i>" whose pictures are served at /p<i>.png.
  std::string pictureDescriptor(int version, int n, bool servePictures = true) {
    std::string apps;
    for (int i = 0; i < n; ++i) {
      if (i) apps += ",";
      apps += R"({"AppTitle": "App)" + std::to_string(i) + R"(", "IconUrl": ")" + url("/p" + std::to_string(i) + ".png") +
              R"(", "Id": "com.example.app)" + std::to_string(i) + "\"}";
      if (servePictures) serve("/p" + std::to_string(i) + ".png", picture_);
    }
    return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-Android": [)" + apps + "]}";
  }

  // Advances frames until done() holds, for at most a few seconds of real time.
  template <class Done>
  bool until(Done done, std::chrono::milliseconds limit = 8000ms) {
    // The condition is tested before the deadline, so one that already holds succeeds without
    // running a frame.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Runs frames for a stretch of real time, for requests that should change nothing.
  void settle(std::chrono::milliseconds d = 300ms) {
    until([] { return false; }, d);
  }

  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
  std::string file(const std::string& name) const { return readFile(dir_ / name); }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next step reads it.
  void write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  int logged(const std::string& text) const {
    int n = 0;
    for (const auto& l : sp::Log::lines()) n += l.text == text;
    return n;
  }
  bool loggedStarting(const std::string& text) const {
    for (const auto& l : sp::Log::lines())
      if (l.text.rfind(text, 0) == 0) return true;
    return false;
  }

  fs::path dir_;
  std::string picture_;

 private:
  static int& counter() {
    static int c = 0;
    return c;
  }
  void answer(const httplib::Request& q, httplib::Response& r) {
    {
      // Counting comes first, so failed and unfinished answers count as hits too. The inner block
      // releases the mutex before the lock further down, which would otherwise deadlock.
      std::lock_guard lock(mutex_);
      ++hits_[q.path];
    }
    if (q.path == "/cut") {
      // Announces 100 bytes, sends 50 and then gives up, so the client sees an incomplete body.
      r.set_content_provider(100, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(50, '{').data(), 50);
        return false;
      });
      return;
    }
    if (q.path == "/stall") {
      // Holds the connection open after one byte until the server is stopping; without that check,
      // the handler would block shutdown.
      r.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        sink.write("{", 1);
        while (!server_.stopping()) std::this_thread::sleep_for(10ms);
        return false;
      });
      return;
    }
    std::lock_guard lock(mutex_);
    const auto it = routes_.find(q.path);
    if (it == routes_.end()) {
      r.status = 404;
      return;
    }
    r.status = it->second.first;
    r.set_content(it->second.second, "application/octet-stream");
  }

  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> routes_;
  std::map<std::string, int> hits_;

 protected:
  // Declared last so that it is destroyed first: its handler uses the mutex and both maps.
  sp::test::LocalHttpServer server_;
};

}  // namespace promo::test
