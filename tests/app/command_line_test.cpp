// The game's command line and its start: bad options are clear errors, one game per data
// directory, and a signal stops a script run with its progress saved.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/files/dir_lock.h"
#include "platform/prefs/sqlite_store.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, EachBadOptionIsAClearErrorWithANonZeroStatus) {
  TempDir data;
  const std::string dir = data.path().string();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless", "--data-dir", dir, "--remote", "--frames", "3"}, "--remote"},
      {{"--headless", "--data-dir", dir, "--window", "1280x720x3", "--frames", "1"}, "from 320x240 to 7680x4320"},
      {{"--headless", "--data-dir", dir, "--window", "1280x720junk", "--frames", "1"}, "from 320x240 to 7680x4320"},
      {{"--headless", "--data-dir", dir, "--window", "100x100", "--frames", "1"}, "from 320x240 to 7680x4320"},
      {{"--headless", "--data-dir", "", "--frames", "1"}, "--data-dir needs a directory"},
      {{"--headless", "--data-dir", dir, "--script", dir}, "is a directory"},
  };
  for (const Case& c : cases) {
    const GameRun run = runBinary(c.args);
    EXPECT_NE(run.status, 0) << c.args[3];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Each --remote takes its own value, and the options after it stay options.
  const GameRun run = runGame(R"({"print": "scene"})", data.path(), {"--remote", "AdsAmount=2", "--remote", "X=1", "--verbose"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CommandLine, StartUpErrorsReachStandardErrorOnceAndThePrintedLog) {
  TempDir data;
  const GameRun run = runGame(R"({"print": "log"})", data.path(), {"--remote", "AdsAmount=99999999999"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string said = "ignored --remote AdsAmount=99999999999";
  const size_t first = run.err.find(said);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << run.err;
  EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
}

// FFmpeg, SDL_mixer and curl, and the hundred libraries they bring, are opened by the first
// video, the sound device and the first request, not at the start.
TEST(CommandLine, TheGameStartsWithoutLoadingFfmpegTheMixerOrCurl) {
  const GameRun run = runBinary({"--help"}, {{"LD_TRACE_LOADED_OBJECTS", "1"}});  // the loader lists, runs nothing
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
  for (const char* lib : {"libavformat", "libavcodec", "libavutil", "libswscale", "libswresample", "libSDL2_mixer",
                          "libcurl", "libssl", "libgnutls"})
    EXPECT_EQ(run.out.find(lib), std::string::npos) << lib;
}

// A game playing a script in the background on dir, until it is signalled.
pid_t startGame(const fs::path& dir, const fs::path& script, const fs::path& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execGame({"--headless", "--data-dir", dir.string(), "--script", script.string()});
  }
  return pid;
}

TEST(CommandLine, OneGamePerDataDirectoryAndASignalStopsAScriptWithItsProgressSaved) {
  TempDir data, io;
  const fs::path script = io.path() / "first.jsonl";
  std::ofstream(script) << R"({"set": {"TotalEarning": 777}})" << "\n"
                        << R"({"print": "scene"})" << "\n"
                        << R"({"wait": 100000})" << "\n";
  const fs::path out = io.path() / "first.out";
  const pid_t first = startGame(data.path(), script, out);
  // Into its wait: the coins are set (not yet saved) once it has printed.
  std::error_code ec;
  for (int i = 0; i < 400 && !(fs::exists(out) && fs::file_size(out, ec) > 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(DirLock(data.path()).state(), DirLock::State::Busy);

  const GameRun second = runGame(R"({"print": "scene"})", data.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("another copy of the game is using"), std::string::npos) << second.err;
  EXPECT_TRUE(second.out.empty());
  const GameRun alongside = runGame(R"({"set": {"TotalEarning": 5}})", data.path(), {"--memory-only"});
  EXPECT_EQ(alongside.status, 0) << alongside.err;
  EXPECT_NE(alongside.err.find("progress will not be saved"), std::string::npos) << alongside.err;

  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(SqlitePrefStore(data.path()).getInt("TotalEarning"), 777);
  EXPECT_EQ(DirLock(data.path()).state(), DirLock::State::Held);
}

}  // namespace
}  // namespace sp::test
