/*
 * Launches the game as a child process and returns its exit status with everything it wrote.
 * runGame turns a script into a file and an argument list, runBinary forks and waits, and execGame
 * replaces the child's image. Output goes to temporary files instead of pipes, so the child can't
 * stall on a full pipe while the parent is blocked in waitpid.
 */
#include "support/run_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_gl.h"

namespace fs = std::filesystem;

namespace sp::test {

std::string script(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// active("A/B", false) gives {"expect": {"active": "A/B", "is": false}}.
std::string active(const std::string& path, bool is) {
  return R"({"expect": {"active": ")" + path + R"(", "is": )" + (is ? "true" : "false") + "}}";
}

std::vector<std::string> GameRun::lines() const {
  std::vector<std::string> out;
  std::istringstream in(this->out);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TempDir::TempDir() {
  // mkdtemp overwrites the X's in place, so tmpl must be a writable string and holds the real path
  // only after the call.
  std::string tmpl = (fs::temp_directory_path() / "skypark-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  path_ = tmpl;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

namespace {
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void execGame(const std::vector<std::string>& arguments) {
  std::vector<std::string> args;
  if (*SKYPARK_EMULATOR) args.push_back(SKYPARK_EMULATOR);
  args.push_back(SKYPARK_BINARY);
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers point into the strings of args, which must not change from here until execv.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  // Reached only when execv fails. _Exit skips the exit handlers and stream flushing that the
  // child inherited from the test.
  std::_Exit(127);
}

GameRun runBinary(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir io;
  const fs::path outFile = io.path() / "out", errFile = io.path() / "err";
  GameRun run;
  // Or the child would write out whatever the test had buffered, a second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen(outFile.c_str(), "w", stdout);
    std::freopen(errFile.c_str(), "w", stderr);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    execGame(arguments);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  // A game killed by a signal reports 128 plus its number: SIGABRT (6) gives 134.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = slurp(outFile);
  run.err = slurp(errFile);
  return run;
}

GameRun runGame(const std::string& script, const fs::path& dataDir, const std::vector<std::string>& extraArgs,
                const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir io;
  const fs::path scriptFile = io.path() / "script.jsonl";
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptFile) << script << "\n";
  std::vector<std::string> args{"--headless", "--data-dir", dataDir.string(), "--script", scriptFile.string()};
  if (testsOnEs() && std::find(extraArgs.begin(), extraArgs.end(), "--gl") == extraArgs.end())
    args.insert(args.end(), {"--gl", "es"});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return runBinary(args, env);
}

}  // namespace sp::test
