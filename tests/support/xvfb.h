#pragma once
// A private X server (Xvfb) for tests that draw in a real X window: started on a free display
// number, stopped with the test. available() is false where Xvfb is not installed.
#include <string>
#include <sys/types.h>

namespace sp::test {

class Xvfb {
 public:
  explicit Xvfb(const std::string& screen = "1280x720x24");
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool available() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":7"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace sp::test
