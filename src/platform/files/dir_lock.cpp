/*
 * Takes the lock without waiting and keeps the descriptor open for the object's lifetime, since
 * closing it releases the lock.
 */
#include "platform/files/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sp {

DirLock::DirLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding the
  // lock.
  fd_ = ::open((dir / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  // Saved at once, because later calls may change errno.
  const int err = errno;
  state_ = err == EWOULDBLOCK ? State::Busy : State::Unavailable;
  error_ = std::strerror(err);
  ::close(fd_);
  fd_ = -1;
}

DirLock::~DirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sp
