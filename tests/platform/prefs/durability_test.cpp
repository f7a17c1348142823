// A writer killed with SIGKILL in the middle of a burst of flushes: the store must reopen
// without complaint and hold everything that was flushed before the kill.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_store.h"
#include "prefs_fixture.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, PrefValue> kBase = {
    {"Level", 7}, {"TotalEarning", 123456}, {"GameOver", std::string("LevelComplete")}, {"ключ 🚗", std::string("вперёд")}};
constexpr int kBatchKeys = 8;

std::string batchKey(int k) { return "Burst" + std::to_string(k); }
std::string burstText(int n) { return std::string(300, static_cast<char>('a' + n % 26)) + std::to_string(n); }

void report(int fd, int n) {
  if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
}

// The child: the base values, then flush after flush of a batch numbered n, reporting each n
// once its flush has returned. It ends by itself if nobody kills it (or dies of SIGPIPE when
// the parent is gone).
[[noreturn]] void writeUntilKilled(const fs::path& dir, int fd) {
  SqlitePrefStore store(dir);
  for (const auto& [key, value] : kBase) {
    if (const auto* i = std::get_if<int32_t>(&value))
      store.setInt(key, *i);
    else
      store.setString(key, std::get<std::string>(value));
  }
  int n = store.getInt(batchKey(0));
  if (!store.flush()) _exit(2);
  report(fd, n);
  for (const int end = n + 1'000'000; ++n < end;) {
    for (int k = 0; k < kBatchKeys; ++k) store.setInt(batchKey(k), n);
    store.setString("BurstText", burstText(n));
    if (!store.flush()) _exit(3);
    report(fd, n);
  }
  _exit(0);
}

// One report; false at the end of the stream or after 30 s of silence.
bool readReport(int fd, int& n) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 30'000) > 0 && read(fd, &n, sizeof n) == sizeof n;
}

TEST(PrefsDurabilityTest, AWriterKilledMidBurstLosesNothingItFlushedAndLeavesASoundFile) {
  Log::setEchoToStderr(false);
  test::TempDir dir;
  int flushed = -1;
  // Each round kills at another point of the burst and reopens what the last kill left.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writeUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);
    const int killAfter = 5 + 11 * round;
    int reports = 0;
    for (int n; reports < killAfter && readReport(fds[0], n); ++reports) flushed = n;
    usleep(static_cast<useconds_t>(40 * round));  // a flush takes a few hundred microseconds
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (int n; readReport(fds[0], n);) flushed = n;  // reports written before the kill landed
    close(fds[0]);
    ASSERT_EQ(reports, killAfter) << "the writer stopped by itself, wait status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    Log::clear();
    SqlitePrefStore store(dir.path());
    EXPECT_TRUE(store.saves());
    EXPECT_TRUE(test::errorLines().empty()) << test::errorLines().front();
    for (const auto& [key, value] : kBase) EXPECT_EQ(store.snapshot().at(key), value) << key;
    const int burst = store.getInt(batchKey(0));
    EXPECT_GE(burst, flushed);
    EXPECT_LE(burst, flushed + 1);  // the flush the kill cut short may have landed, whole
    for (int k = 1; k < kBatchKeys; ++k) EXPECT_EQ(store.getInt(batchKey(k)), burst) << k;
    EXPECT_EQ(store.getString("BurstText"), burstText(burst));
    flushed = burst;
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.corrupt-")) << e.path();
}

}  // namespace
}  // namespace sp
