#pragma once
// The script's bytes from a file descriptor (a file, a pipe, a terminal), read so that a stop
// request ends the wait for the next line at once: a line that has not arrived when the signal
// comes is never run.
#include <array>
#include <streambuf>

class ScriptInput : public std::streambuf {
 public:
  // stopFd becomes readable once the game is asked to stop (the signal handler's self-pipe).
  ScriptInput(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}
  bool stopped() const { return stopped_; }

 protected:
  // A read error throws, which the stream reports as bad(); a stop request is the end.
  int_type underflow() override;

 private:
  int fd_;
  int stopFd_;
  bool stopped_ = false;
  std::array<char, 4096> buffer_{};
};
