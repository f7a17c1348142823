// The log file: rotated at its size cap, keeping the last few files.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sp {
namespace {

namespace fs = std::filesystem;

// The round trip is fill, then inspect: enough lines go out to force several rotations, after
// which each of the three expected files must exist within the cap and no fourth may.
TEST(Log, TheFileIsRotatedAtItsCapKeepingTheLastFew) {
  const fs::path dir = fs::path(::testing::TempDir()) / "skypark-log-rotation";
  // Files left by an earlier run would spoil the directory count at the end.
  fs::remove_all(dir);
  fs::create_directories(dir);
  Log::setEchoToStderr(false);
  Log::attachFile(dir / "skypark.log", 4096, 2);
  // Each message is 91 to 93 characters, so the loop logs over 46,000 bytes against 3 x 4096 =
  // 12,288 kept, and old files have to be dropped.
  for (int i = 0; i < 500; ++i) Log::info("Music :0 " + std::string(80, 'x') + " " + std::to_string(i));
  for (const char* name : {"skypark.log", "skypark.1.log", "skypark.2.log"}) {
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_LE(fs::file_size(dir / name), 4096u) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "skypark.3.log"));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 3u);
}

}  // namespace
}  // namespace sp
