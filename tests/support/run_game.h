#pragma once
// Runs the skypark binary headless on a script, in a fresh temporary data directory (or a given
// one, to play two launches on one install), and collects what it printed.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sp::test {

struct GameRun {
  int status = -1;
  std::string out;  // standard output: one JSON object per line
  std::string err;
  std::vector<std::string> lines() const;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A script from its lines.
std::string script(std::initializer_list<std::string> lines);
// The script line that expects the object at path to be active (or not).
std::string active(const std::string& path, bool is = true);
// In a child process: becomes the skypark binary with these arguments (after the program name),
// through the emulator in a cross build.
[[noreturn]] void execGame(const std::vector<std::string>& args);
// Runs the skypark binary with exactly these arguments (after the program name).
GameRun runBinary(const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {});

// On the ES context when the tests run on it (support/test_gl.h), unless extraArgs has a --gl.
// script: the lines of the script, joined with newlines. extraArgs: e.g. {"--platform", "android"}.
// env: variables set for the game only, e.g. {"DISPLAY", ":7"}.
GameRun runGame(const std::string& script, const std::filesystem::path& dataDir,
                const std::vector<std::string>& extraArgs = {},
                const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace sp::test
