#pragma once
// A lock on a data directory (an flock on <dir>/skypark.lock), held while the object lives and
// let go by the system however the process ends, so that two copies of the game never play on
// one directory's progress at once.
#include <filesystem>
#include <string>

namespace sp {

class DirLock {
 public:
  static constexpr const char* kFileName = "skypark.lock";
  enum class State {
    Held,
    Busy,         // another process holds it
    Unavailable,  // the lock file cannot be made (a read-only or missing directory): see error()
  };

  explicit DirLock(const std::filesystem::path& dir);
  ~DirLock();
  DirLock(const DirLock&) = delete;
  DirLock& operator=(const DirLock&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace sp
