// How learnable the levels are: a novice profile of the autopilot plays every level with 20
// seeds (20 new players), headless; the full autopilot plays each once. Prints the table that
// docs/levels.md shows. Usage: novice_table [seeds] [jobs] [runs]  (defaults 20 and 6; "runs"
// lists every run's end and time on stderr as well)
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "level_trial.h"
#include "platform/core/log.h"

namespace {

constexpr int kLevels = 15;

struct Result {
  int level, seed;  // seed 0: the full autopilot
  LevelTrial::End end;
  double seconds;
};

// Plays every run whose index is `worker` modulo `jobs`, one line per run on out.
void work(int worker, int jobs, int seeds, FILE* out) {
  sp::Log::setEchoToStderr(false);
  for (int i = worker, n = kLevels * (seeds + 1); i < n; i += jobs) {
    const int level = i / (seeds + 1) + 1, seed = i % (seeds + 1);
    const DriverProfile profile = seed ? DriverProfile::novice(static_cast<uint32_t>(seed)) : DriverProfile{};
    const LevelTrial t = playLevel(level, profile);
    std::fprintf(out, "%d %d %d %.1f\n", level, seed, static_cast<int>(t.end), t.seconds);
    std::fflush(out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 20;
  const int jobs = argc > 2 ? std::atoi(argv[2]) : 6;
  const bool list = argc > 3 && std::string(argv[3]) == "runs";
  if (seeds < 1 || jobs < 1 || (argc > 3 && !list) || argc > 4) {
    std::fprintf(stderr, "usage: novice_table [seeds >= 1] [jobs >= 1] [runs]\n");
    return 2;
  }
  int pipes[2];
  if (pipe(pipes) != 0) return 1;
  std::vector<pid_t> children;
  for (int w = 0; w < jobs; ++w) {
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      close(pipes[0]);
      FILE* out = fdopen(pipes[1], "w");
      work(w, jobs, seeds, out);
      std::fclose(out);
      _exit(0);
    }
    children.push_back(pid);
  }
  close(pipes[1]);
  FILE* in = fdopen(pipes[0], "r");
  std::vector<Result> results;
  Result r{};
  int end = 0;
  while (std::fscanf(in, "%d %d %d %lf", &r.level, &r.seed, &end, &r.seconds) == 4) {
    r.end = static_cast<LevelTrial::End>(end);
    results.push_back(r);
  }
  std::fclose(in);
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed || results.size() != static_cast<size_t>(kLevels * (seeds + 1))) {
    std::fprintf(stderr, "novice_table: a worker failed\n");
    return 1;
  }

  std::map<int, std::array<int, 5>> ends;
  std::map<int, std::string> full;
  for (const Result& x : results) {
    if (list)
      std::fprintf(stderr, "level %d seed %d: %s after %.1f s\n", x.level, x.seed,
                   std::string(LevelTrial::endName(x.end)).c_str(), x.seconds);
    if (x.seed == 0) {
      full[x.level] = x.end == LevelTrial::End::Completed ? std::to_string(static_cast<int>(x.seconds + 0.5)) + " s"
                                                          : std::string(LevelTrial::endName(x.end));
    } else {
      ++ends[x.level][static_cast<int>(x.end)];
    }
  }
  std::printf("| level | novice completes | crashed | fell | gave up parking | timed out | full autopilot |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (int level = 1; level <= kLevels; ++level) {
    const auto& e = ends[level];
    std::printf("| %d | %d of %d | %d | %d | %d | %d | %s |\n", level, e[0], seeds, e[1], e[2], e[3], e[4],
                full[level].c_str());
  }
  return 0;
}
