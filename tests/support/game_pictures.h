#pragma once
// The pictures a game run writes (its screenshots), read back for tests that look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/media/image.h"

namespace sp::test {

inline Texture loadPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  std::optional<Texture> t = decodeImage(bytes.str(), &error);
  EXPECT_TRUE(t) << file << ": " << error;
  return t ? *t : Texture{};
}

// Under the address sanitizer, the GL driver that SDL unloads when the game shuts its window
// leaves its own allocations unreachable, which the leak check at exit reports. Only the runs
// that draw ignore leaks; the other scenario runs keep the leak check on the game's code.
class DriverLeaksIgnored {
 public:
  DriverLeaksIgnored() {
    if (const char* v = std::getenv("LSAN_OPTIONS")) saved_ = v;
    setenv("LSAN_OPTIONS", (saved_ ? *saved_ + ":" : std::string()).append("detect_leaks=0").c_str(), 1);
  }
  ~DriverLeaksIgnored() {
    if (saved_)
      setenv("LSAN_OPTIONS", saved_->c_str(), 1);
    else
      unsetenv("LSAN_OPTIONS");
  }
  DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
  DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace sp::test
