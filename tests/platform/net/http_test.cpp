// The curl transport against a real HTTP server on 127.0.0.1.
#include <chrono>
#include <string>
#include <thread>

#include "platform/net/http.h"
#include "platform/net/curl_library.h"
#include "support/engine_fixture.h"
#include "support/http_server.h"

namespace sp {
namespace {

// curl is opened at the first request: every function is found, and a missing library is a reason.
TEST(CurlLibrary, OpensWithEveryFunctionOrSaysWhatIsMissing) {
  curl::Api api;
  std::string error;
  ASSERT_TRUE(curl::open(curl::kSoname, api, error)) << error;
#define SP_EXPECT_FOUND(fn) EXPECT_NE(api.fn, nullptr) << #fn;
  // The macro applies the check to each entry of the function list, so a function added there is
  // covered without touching this test.
  SP_CURL_FUNCTIONS(SP_EXPECT_FOUND)
#undef SP_EXPECT_FOUND
  EXPECT_FALSE(curl::open("libskypark-no-curl.so.4", api, error));
  EXPECT_NE(error.find("libskypark-no-curl.so.4"), std::string::npos) << error;
}

using namespace std::chrono_literals;

class HttpTest : public test::EngineTest {
 protected:
  // Kept short so that the stall tests finish quickly. It limits how long a transfer may stall,
  // not its whole length: /trickle takes about 4 x 0.4 = 1.6 s and must still succeed.
  static constexpr long kStallSeconds = 1;

  HttpTest() {
    engine().addSystem(std::make_unique<NetSystem>(HttpLimits{2, kStallSeconds}));
    // The routes are all in place before start(), so the table is not changed while requests are
    // being answered.
    auto& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi there", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    // Sends the client from http to a file URL, to see whether the protocol limit also holds for
    // redirects.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    // Answers nothing at all until the test ends.
    s.Get("/silent", [this](const httplib::Request&, httplib::Response& r) {
      waitForEnd();
      r.set_content("late", "text/plain");
    });
    // Headers and a first byte, then nothing.
    s.Get("/stalls", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        sink.write("a", 1);
        waitForEnd();
        // Returning false tells httplib to give up the response instead of asking for more.
        return false;
      });
    });
    // Promises 100 bytes, sends 50 and hangs up.
    s.Get("/short", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(100, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(50, 'x').data(), 50);
        return false;
      });
    });
    // Slow but alive: one byte every 0.4 s, for longer in all than the stall limit.
    s.Get("/trickle", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // offset is the number of bytes sent so far, so the body ends after four, as "zzzz".
        if (offset >= 4) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(400ms);
        sink.write("z", 1);
        return true;
      });
    });
    // Endless.
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        static const std::string chunk(1 << 20, 'x');
        // The write fails once the client has hung up, and that result ends the otherwise endless
        // body.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.start();
  }

  // Keeps a handler busy without answering, yet lets it return when the server shuts down, so that
  // a held connection does not block the end of the test.
  void waitForEnd() {
    while (!server_.stopping()) std::this_thread::sleep_for(10ms);
  }

  // Polls once per frame, as the game does, for at most a few seconds of real time.
  std::shared_ptr<HttpRequest> fetch(const std::string& url) {
    auto r = HttpRequest::get(url);
    // A request that never ends must not hang the test run. fetch may therefore return an
    // unfinished request, which is why callers check done() before the result.
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    while (!r->done() && std::chrono::steady_clock::now() < deadline) {
      // The frame gives the engine its turn, and the sleep lets real time pass for the server and
      // the stall limit, which do not follow engine time.
      frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return r;
  }

  test::LocalHttpServer server_;
};

TEST_F(HttpTest, GivesTheBodyOrTheErrorText) {
  auto ok = fetch(server_.url("/hello"));
  ASSERT_TRUE(ok->done());
  EXPECT_TRUE(ok->succeeded()) << ok->error();
  EXPECT_EQ(ok->text(), "hi there");
  EXPECT_EQ(ok->status(), 200);

  struct Case {
    std::string url;
    std::string errorPart;
  };
  // An answer with an error status counts as a failure just like no connection at all. For /short
  // the missing part is 100 promised minus 50 sent.
  const Case cases[] = {
      {server_.url("/missing"), "404"},
      {server_.url("/broken"), "500"},
      {"http://127.0.0.1:1/x", "Failed to connect"},
      {server_.url("/short"), "50 bytes remaining"},
  };
  for (const Case& c : cases) {
    auto r = fetch(c.url);
    ASSERT_TRUE(r->done()) << c.url;
    EXPECT_FALSE(r->succeeded()) << c.url;
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.url << ": " << r->error();
  }
}

TEST_F(HttpTest, AStalledServerEndsTheRequestButASlowOneDoesNot) {
  for (const char* path : {"/silent", "/stalls"}) {
    const auto start = std::chrono::steady_clock::now();
    auto r = fetch(server_.url(path));
    ASSERT_TRUE(r->done()) << path;
    EXPECT_FALSE(r->succeeded()) << path;
    EXPECT_NE(r->error().find("too slow"), std::string::npos) << path << ": " << r->error();
    // Stays below the 8 s deadline in fetch, so the stall limit must have ended the request, with
    // room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << path;
  }
  auto slow = fetch(server_.url("/trickle"));
  ASSERT_TRUE(slow->done());
  EXPECT_TRUE(slow->succeeded()) << slow->error();
  EXPECT_EQ(slow->text(), "zzzz");
}

TEST_F(HttpTest, RefusesOtherProtocolsOversizedBodiesAndOfflineRequests) {
  EXPECT_FALSE(fetch("file:///etc/passwd")->succeeded());
  auto redirected = fetch(server_.url("/to-file"));
  EXPECT_FALSE(redirected->succeeded());
  // Nothing of the file may show up in the body, even though the first hop was an allowed one.
  EXPECT_TRUE(redirected->text().empty());
  EXPECT_EQ(fetch(server_.url("/big"))->error(), "response too large");

  // Set last, since it turns away each later request of this test. The refusal comes at once:
  // done() holds without a single frame.
  engine().app().reachability = Reachability::NotReachable;
  auto offline = HttpRequest::get(server_.url("/hello"));
  EXPECT_TRUE(offline->done());
  EXPECT_FALSE(offline->succeeded());
  EXPECT_EQ(offline->error(), "Network is not reachable");
}

class Fetcher : public Component {
  SP_COMPONENT(Fetcher)
 public:
  std::string got;
  // The url is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the first suspension.
  Routine run(std::string url) {
    // The shared pointer lives in the coroutine and keeps the request alive while it is suspended.
    auto r = HttpRequest::get(url);
    co_await waitFor(r);
    got = r->text();
  }
};

TEST_F(HttpTest, ARoutineWaitsForARequest) {
  Fetcher* f = nullptr;
  scene([&](Scene& s) { f = &s.createObject("F").addComponent<Fetcher>(); });
  // Lets the component be created before a routine is started on it.
  frames(1);
  f->startRoutine(f->run(server_.url("/hello")));
  // Gives up after 2000 turns of at least 1 ms, so a lost wake-up shows as an empty string below
  // and not as a hang.
  for (int i = 0; i < 2000 && f->got.empty(); ++i) {
    frames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(f->got, "hi there");
}

}  // namespace
}  // namespace sp
