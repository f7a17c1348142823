/*
 * Refills the stream's buffer by waiting on the script and the stop descriptor together, and reads
 * only once the script has something to report.
 */
#include "script_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

ScriptInput::int_type ScriptInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!stopped_) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;  // the signal's byte is in the pipe now
      throw std::system_error(errno, std::generic_category(), "waiting for the script");
    }
    // The stop is checked before the script, so it wins when both are ready in the same poll.
    if (fds[1].revents != 0) {
      stopped_ = true;
      break;
    }
    if (fds[0].revents == 0) continue;
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw std::system_error(errno, std::generic_category(), "reading the script");
    }
    // End of input leaves stopped_ false, which lets a caller tell it from a stop request.
    if (got == 0) break;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
  }
  return traits_type::eof();
}
