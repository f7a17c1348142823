// The game killed with SIGKILL at random moments while it plays and saves: every time, the store
// reopens sound and holds every write the game had flushed before the kill.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_store.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Paid videos: each payout adds 100 coins and flushes, then the coins are printed, so a printed
// amount has been saved.
std::string payingScript() {
  std::string s = "{\"frames\": 1}\n";
  for (int i = 0; i < 400; ++i)
    s += R"({"set": {"FreeCash": 1, "Level": )" + std::to_string(i % 15 + 1) + R"(}}
{"call": "OnRewardedComplete.GiveReward"}
{"print": "prefs"}
{"frames": 2}
)";
  return s;
}

// Plays until killed after `delay`; returns the coins of the last complete print.
int playAndKill(const fs::path& dir, const fs::path& script, std::chrono::milliseconds delay) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    std::freopen("/dev/null", "w", stderr);
    execGame({"--headless", "--data-dir", dir.string(), "--script", script.string()});
  }
  close(out[1]);
  std::string text;
  const auto deadline = Clock::now() + delay;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    pollfd p{out[0], POLLIN, 0};
    const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
    if (poll(&p, 1, std::max(wait, 1)) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(out[0]);
  int coins = -1;
  for (size_t end = text.rfind('\n'); end != std::string::npos && end > 0 && coins < 0; end = text.rfind('\n', end - 1)) {
    const size_t start = text.rfind('\n', end - 1);
    const auto line = nlohmann::json::parse(text.substr(start == std::string::npos ? 0 : start + 1, end - start), nullptr, false);
    if (line.contains("prefs")) coins = line["prefs"]["TotalEarning"]["value"].get<int>();
    if (start == std::string::npos) break;
  }
  return coins;
}

TEST(KillScenario, KilledAtRandomMomentsTheStoreStaysSoundAndKeepsEveryFlushedWrite) {
  TempDir data, io;
  const fs::path script = io.path() / "pay.jsonl";
  std::ofstream(script) << payingScript();
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMs(150, 1500);
  const auto budget = Clock::now() + std::chrono::seconds(90);
  int runs = 0, saved = 0;
  for (; runs < 30 && Clock::now() < budget; ++runs) {
    const int printed = playAndKill(data.path(), script, std::chrono::milliseconds(delayMs(random)));
    Log::clear();
    Log::setEchoToStderr(false);
    SqlitePrefStore store(data.path());
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << "run " << runs << ": " << l.text;
    const int coins = store.getInt("TotalEarning");
    EXPECT_GE(coins, printed) << "run " << runs << " lost a flushed payout";
    EXPECT_GE(coins, saved) << "run " << runs;
    saved = std::max(saved, coins);
  }
  EXPECT_GE(runs, 12);
  for (const auto& e : fs::directory_iterator(data.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.corrupt")) << e.path();
  EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace sp::test
