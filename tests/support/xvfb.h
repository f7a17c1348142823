#pragma once
// A private X server (Xvfb) for tests that draw in a real X window: started on a free display
// number, stopped with the test. available() is false where Xvfb is not installed.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sp::test {

class Xvfb {
 public:
  // With fbdir, the server keeps its screen in fbdir/Xvfb_screen0 (an XWD file), read by screen().
  explicit Xvfb(const std::string& screen = "1280x720x24", const std::string& fbdir = "");
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool available() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":7"
  // What the screen shows now, as RGBA rows from the top; empty without an fbdir.
  struct Screen {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  Screen screen() const;

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string fbdir_;
};

}  // namespace sp::test
