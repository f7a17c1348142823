// The curl transport against a real server on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/net/http.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

// Answers each connection once: /hello with 200 "hi there", /big with an endless body, anything
// else with 404.
class TinyServer {
 public:
  TinyServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048] = {};
      const ssize_t n = ::read(c, buf, sizeof buf - 1);
      const std::string req(buf, n > 0 ? static_cast<size_t>(n) : 0);
      if (req.rfind("GET /hello ", 0) == 0) {
        const std::string r = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\nhi there";
        (void)!::write(c, r.data(), r.size());
      } else if (req.rfind("GET /big ", 0) == 0) {
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        (void)!::write(c, head.data(), head.size());
        const std::string chunk(1 << 20, 'x');
        while (!stop_ && ::write(c, chunk.data(), chunk.size()) > 0) {
        }
      } else {
        const std::string r = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(c, r.data(), r.size());
      }
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class HttpTest : public test::EngineTest {
 protected:
  HttpTest() { engine().addSystem(std::make_unique<NetSystem>()); }
  std::shared_ptr<HttpRequest> fetch(const std::string& url) {
    auto r = HttpRequest::get(url);
    for (int i = 0; i < 2000 && !r->done(); ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
  }
  TinyServer server_;
};

TEST_F(HttpTest, GivesTheBodyOrTheErrorText) {
  auto ok = fetch(server_.url("/hello"));
  ASSERT_TRUE(ok->done());
  EXPECT_TRUE(ok->succeeded()) << ok->error();
  EXPECT_EQ(ok->text(), "hi there");
  EXPECT_EQ(ok->status(), 200);

  auto missing = fetch(server_.url("/nothing"));
  EXPECT_FALSE(missing->succeeded());
  EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();

  auto refused = fetch("http://127.0.0.1:1/x");
  EXPECT_FALSE(refused->succeeded());
  EXPECT_NE(refused->error().find("Failed to connect"), std::string::npos) << refused->error();
}

TEST_F(HttpTest, RefusesOtherProtocolsOversizedBodiesAndOfflineRequests) {
  EXPECT_FALSE(fetch("file:///etc/passwd")->succeeded());
  auto big = fetch(server_.url("/big"));
  EXPECT_EQ(big->error(), "response too large");
  engine().app().reachability = Reachability::NotReachable;
  auto offline = HttpRequest::get(server_.url("/hello"));
  EXPECT_TRUE(offline->done());
  EXPECT_FALSE(offline->succeeded());
}

class Fetcher : public Component {
  SP_COMPONENT(Fetcher)
 public:
  std::string got;
  Routine run(std::string url) {
    auto r = HttpRequest::get(url);
    co_await waitFor(r);
    got = r->text();
  }
};

TEST_F(HttpTest, ARoutineWaitsForARequest) {
  Fetcher* f = nullptr;
  scene([&](Scene& s) { f = &s.createObject("F").addComponent<Fetcher>(); });
  frames(1);
  f->startRoutine(f->run(server_.url("/hello")));
  for (int i = 0; i < 2000 && f->got.empty(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(f->got, "hi there");
}

}  // namespace
}  // namespace sp
