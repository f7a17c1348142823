// The game's command line and its start: bad options are clear errors, one game per data
// directory, and a signal stops a script run with its progress saved.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/files/dir_lock.h"
#include "platform/prefs/sqlite_store.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

namespace fs = std::filesystem;

// Every usage error exits 2 with one line that names the option and what it accepts.
TEST(CommandLine, EachUsageErrorExitsTwoWithOneLineNamingTheOptionAndWhatItAccepts) {
  TempDir data;
  const std::string dir = data.path().string();
  struct Case {
    std::vector<std::string> args;
    const char* said;  // after "skypark: "
  };
  const char* remote = "--remote accepts KEY=VALUE with a 32-bit integer VALUE";
  const char* frames = "--frames accepts a whole number of frames, 0 or more";
  const char* seed = "--seed accepts a whole number from 0 to 4294967295";
  const char* promo = "--promo-base accepts an http:// or https:// URL with a host";
  const char* window = "--window accepts WIDTHxHEIGHT from 320x240 to 7680x4320";
  const Case cases[] = {
      {{"--remote", "AdsAmount"}, remote},
      {{"--remote", ""}, remote},
      {{"--remote", "=7"}, remote},
      {{"--remote", "AdsAmount=99999999999"}, remote},
      {{"--remote"}, remote},
      {{"--remote", "--frames", "3"}, remote},
      {{"--frames", "-1"}, frames},
      {{"--frames", "abc"}, frames},
      {{"--frames", "1e3"}, frames},
      {{"--frames"}, frames},
      {{"--seed", "-1"}, seed},
      {{"--seed", "99999999999999999999999"}, seed},
      {{"--platform", "bogus"}, "--platform accepts desktop, android, iphone or windows-editor"},
      {{"--promo-base", "::::"}, promo},
      {{"--promo-base", "file:///etc/"}, promo},
      {{"--promo-base", "http:///x"}, promo},
      {{"--window", "1280x720x3"}, window},
      {{"--window", "1280x720junk"}, window},
      {{"--window", "100x100"}, window},
      {{"--data-dir", ""}, "--data-dir accepts a directory"},
      {{"--scene", "Nowhere"}, "--scene accepts a scene name"},
      {{"--offline=maybe"}, "--offline takes no value"},
      {{"--remote=AdsAmount=x"}, remote},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"stray"}, "unexpected argument \"stray\""},
  };
  for (const Case& c : cases) {
    // Should a case be taken, the game stops after a frame (a repeated option keeps its last value).
    std::vector<std::string> args{"--headless", "--data-dir", dir, "--frames", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun run = runBinary(args);
    EXPECT_EQ(run.status, 2) << c.args[0] << " " << run.err;
    EXPECT_EQ(run.err.rfind(std::string("skypark: ") + c.said, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // Each --remote takes its own value, and the options after it stay options.
  const GameRun run = runGame(R"({"print": "scene"})", data.path(), {"--remote", "AdsAmount=2", "--remote", "X=1", "--verbose"});
  EXPECT_EQ(run.status, 0) << run.err;
  const GameRun help = runBinary({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* status : {"Exit status:", "  2 ", "128+N"}) EXPECT_NE(help.out.find(status), std::string::npos) << status;
}

TEST(CommandLine, StartUpErrorsReachStandardErrorOnceAndThePrintedLog) {
  TempDir data;
  std::ofstream(data.path() / "remote.json") << "[1, 2";
  const GameRun run = runGame(R"({"print": "log"})", data.path());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string said = "remote.json: not a JSON object";
  const size_t first = run.err.find(said);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << run.err;
  EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
}

// A terminal is not flooded: it hears of warnings and errors, the log file keeps every line.
TEST(CommandLine, TheTerminalGetsWarningsAndErrorsOnlyUnlessVerbose) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--data-dir", data.path().string(), "--frames", "400"};
  const GameRun quiet = runBinary(args);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_NE(quiet.err.find("warning Vireo Ads is not supported"), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find("info "), std::string::npos) << quiet.err;
  std::ifstream file(data.path() / "skypark.log");
  const std::string logged{std::istreambuf_iterator<char>(file), {}};
  EXPECT_NE(logged.find(" info PlayGames: Activate"), std::string::npos);

  std::vector<std::string> verbose = args;
  verbose.push_back("--verbose");
  const GameRun loud = runBinary(verbose);
  EXPECT_NE(loud.err.find("info PlayGames: Activate"), std::string::npos) << loud.err;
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

// The script and the output live in a second directory, apart from the data directory being
// locked.
TEST(CommandLine, OneGamePerDataDirectoryAndASignalStopsAScriptWithItsProgressSaved) {
  TempDir data, io;
  const fs::path script = io.path() / "first.jsonl";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(script) << R"({"set": {"TotalEarning": 777}})" << "\n"
                        << R"({"print": "scene"})" << "\n"
                        << R"({"wait": 100000})" << "\n";
  const fs::path out = io.path() / "first.out";
  const pid_t first = startGame(data.path(), script, out);
  // Into its wait: the coins are set (not yet saved) once it has printed.
  std::error_code ec;
  // Waits at most 400 x 50 ms = 20 s for the first output.
  for (int i = 0; i < 400 && !(fs::exists(out) && fs::file_size(out, ec) > 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The temporary lock object is gone after this statement, so the probe itself cannot block the
  // runs that follow.
  ASSERT_EQ(DirLock(data.path()).state(), DirLock::State::Busy);

  const GameRun second = runGame(R"({"print": "scene"})", data.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("another copy of the game is using"), std::string::npos) << second.err;
  EXPECT_TRUE(second.out.empty());
  // Runs beside the first game without saving; its 5 must not turn up in the store, which is read
  // at the end.
  const GameRun alongside = runGame(R"({"set": {"TotalEarning": 5}})", data.path(), {"--memory-only"});
  EXPECT_EQ(alongside.status, 0) << alongside.err;
  EXPECT_NE(alongside.err.find("progress will not be saved"), std::string::npos) << alongside.err;

  kill(first, SIGTERM);
  int status = 0;
  // The game must be gone before its store and lock are examined, and this also collects its
  // status.
  waitpid(first, &status, 0);
  // True only if the game caught the signal and exited by itself; a process killed outright by
  // SIGTERM would fail here. The expected code is 128 + 15 = 143.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(SqlitePrefStore(data.path()).getInt("TotalEarning"), 777);
  // The lock can be taken again, so the stopped game left nothing holding the directory.
  EXPECT_EQ(DirLock(data.path()).state(), DirLock::State::Held);
}

// A supervisor's signal while the driver waits for a line on a pipe that stays open and quiet:
// the game stops then, not when the next line comes, with what the lines before it set saved.
TEST(CommandLine, ASignalStopsAGameWaitingForItsNextScriptLine) {
  for (const int signal : {SIGTERM, SIGINT}) {
    TempDir data, io;
    const fs::path out = io.path() / "out";
    int lines[2];
    ASSERT_EQ(pipe(lines), 0);
    const pid_t game = fork();
    if (game == 0) {
      dup2(lines[0], STDIN_FILENO);
      close(lines[1]);
      std::freopen(out.c_str(), "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execGame({"--headless", "--data-dir", data.path().string(), "--script", "-"});
    }
    close(lines[0]);
    const std::string first = "{\"set\": {\"TotalEarning\": 4321}}\n{\"print\": \"scene\"}\n";
    ASSERT_EQ(write(lines[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    std::error_code ec;
    for (int i = 0; i < 400 && !(fs::exists(out) && fs::file_size(out, ec) > 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(game, signal);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 400 && ended == 0; ++i) {  // a hang, not a speed, is what fails here
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ended = waitpid(game, &status, WNOHANG);
    }
    if (ended == 0) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
    }
    close(lines[1]);
    EXPECT_NE(ended, 0) << "signal " << signal << " was not acted on while the script was quiet";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_EQ(SqlitePrefStore(data.path()).getInt("TotalEarning"), 4321);
  }
}

}  // namespace
}  // namespace sp::test
