/*
 * Starts the display server as a child, learns its display number through a pipe, and decodes its
 * screen file into RGBA. The constructor blocks until the number's newline arrives or the pipe
 * closes; without a number, display_ stays empty.
 */
#include "support/xvfb.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace sp::test {

Xvfb::Xvfb(const std::string& screen, const std::string& fbdir) : fbdir_(fbdir) {
  int fds[2];
  // pid_ is still -1 here, so the destructor has nothing to stop.
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(fds[0]);
    // -displayfd: the server picks a free display and writes its number to the pipe.
    const std::string fd = std::to_string(fds[1]);
    if (fbdir.empty())
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
    else
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-fbdir",
               fbdir.c_str(), static_cast<char*>(nullptr));
    // If exec fails, exiting closes the child's write end. The parent closes its own copy before
    // reading, so it sees end of file instead of waiting for ever.
    std::_Exit(127);
  }
  ::close(fds[1]);
  std::string number;
  char c;
  while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

namespace {
uint32_t bigEndian(const std::string& b, size_t at) {
  uint32_t v = 0;
  // The cast to uint8_t stops bytes above 0x7f from sign-extending over the higher ones. Bytes 00
  // 00 05 00 give 1280.
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}
}  // namespace

// The XWD header's fields are big-endian; a 24-bit screen holds a pixel in 32 bits, blue first.
Xvfb::Screen Xvfb::screen() const {
  Screen out;
  if (fbdir_.empty()) return out;
  std::ifstream in(fbdir_ + "/Xvfb_screen0", std::ios::binary);
  const std::string b{std::istreambuf_iterator<char>(in), {}};
  if (b.size() < 100) return out;
  const uint32_t header = bigEndian(b, 0), width = bigEndian(b, 16), height = bigEndian(b, 20);
  const uint32_t bpp = bigEndian(b, 44), stride = bigEndian(b, 48), colours = bigEndian(b, 76);
  // The colour map, 12 bytes an entry, lies between header and pixels: 256 entries move the start
  // by 3072 bytes.
  const size_t start = header + size_t(colours) * 12;
  // A file shorter than its header promises yields an empty Screen.
  if (bpp != 32 || b.size() < start + size_t(stride) * height) return out;
  out.width = int(width);
  out.height = int(height);
  out.rgba.resize(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by stride, which may exceed width * 4 when they are padded.
      const char* p = &b[start + size_t(y) * stride + size_t(x) * 4];
      uint8_t* q = &out.rgba[(size_t(y) * width + x) * 4];
      q[0] = uint8_t(p[2]), q[1] = uint8_t(p[1]), q[2] = uint8_t(p[0]), q[3] = 255;
    }
  return out;
}

// The guard matters because kill with pid -1 would signal every process the user may signal.
// Waiting afterwards reaps the child, including one whose exec failed.
Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace sp::test
