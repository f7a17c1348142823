// The preference store on a real SQLite file: a write and a read (memory only), and a flush of
// one and of 100 changed keys (one transaction, synced to disk), and an open.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "skypark-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    sp::Log::setEchoToStderr(false);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The game's keys, roughly: the settings, progress and vehicle keys.
std::string key(int i) { return "Vehicle" + std::to_string(i); }

void BM_PrefsWrite(benchmark::State& state) {
  BenchDir dir;
  sp::SqlitePrefStore store(dir.path());
  int32_t n = 0;
  for (auto _ : state) store.setInt("TotalEarning", ++n);
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsRead(benchmark::State& state) {
  BenchDir dir;
  sp::SqlitePrefStore store(dir.path());
  for (int i = 0; i < 40; ++i) store.setInt(key(i), i);
  store.setInt("TotalEarning", 300);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("TotalEarning", 0));
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsFlush(benchmark::State& state) {
  BenchDir dir;
  sp::SqlitePrefStore store(dir.path());
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back(key(i));
  int32_t n = 0;
  for (auto _ : state) {
    ++n;
    for (const std::string& k : keys) store.setInt(k, n);
    if (!store.flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_PrefsFlush)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
  BenchDir dir;
  {
    sp::SqlitePrefStore store(dir.path());
    for (int i = 0; i < 40; ++i) store.setInt(key(i), i);
  }
  for (auto _ : state) {
    sp::SqlitePrefStore store(dir.path());
    benchmark::DoNotOptimize(store.getInt(key(1)));
  }
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
