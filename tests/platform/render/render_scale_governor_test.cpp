#include "platform/render/render_scale_governor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace sp {
namespace {

// Frame intervals recorded on a shared machine at a fixed scale, as ratios to their median:
// the noise a real run's frames carry, with the machine's slow spells (half a second at 1.4
// times the median) in it.
const std::vector<double>& recordedNoise() {
  static const std::vector<double> noise = [] {
    std::ifstream in(std::string(SKYPARK_TEST_FIXTURES) + "/frame_times/level1_medium_two_threads.txt");
    std::vector<double> ms;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') ms.push_back(std::stod(line));
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    for (double& m : ms) m /= sorted[sorted.size() / 2];
    return ms;
  }();
  return noise;
}

// The same frames in a fixed shuffled order: as noisy, without the slow spells.
const std::vector<double>& shuffledNoise() {
  static const std::vector<double> noise = [] {
    std::vector<double> n = recordedNoise();
    std::mt19937 random(1);
    std::shuffle(n.begin(), n.end(), random);
    return n;
  }();
  return noise;
}

// A machine whose frame costs a fixed part plus a part per pixel, times the recorded noise, and
// which the game's frame limiter holds to 60 frames a second at most.
struct Machine {
  double fixedMs;
  double pixelsMs;  // at scale 1
  bool slowSpells = false;
  double costAt(float scale, size_t frame) const {
    const std::vector<double>& noise = slowSpells ? recordedNoise() : shuffledNoise();
    return (fixedMs + pixelsMs * double(scale) * double(scale)) * noise[frame % noise.size()];
  }
};

struct Played {
  std::vector<float> scales;  // after each frame
  std::vector<double> costs;
  size_t changesFrom(size_t frame) const {
    size_t n = 0;
    for (size_t i = std::max<size_t>(frame, 1); i < scales.size(); ++i) n += scales[i] != scales[i - 1];
    return n;
  }
};

void play(RenderScaleGovernor& g, const Machine& m, int frames, Played& run) {
  for (int i = 0; i < frames; ++i) {
    const double cost = m.costAt(g.scale(), run.costs.size());
    g.addFrame({std::max(cost, 1000.0 / 60.0), cost});
    run.costs.push_back(cost);
    run.scales.push_back(g.scale());
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST(RenderScaleGovernor, SettlesOnRecordedFramesAndStaysThere) {
  struct Case {
    const char* name;
    Machine machine;
    double budgetMs;
    float lowest, highest;
  } cases[] = {
      // Medium at two rasteriser threads, as measured: 4.7 ms plus 33 ms for the whole window.
      {"two threads, 22 ms", {4.7, 33.0}, 22.0, 0.55f, 0.75f},
      {"all threads, 16.7 ms", {3.0, 6.0}, 1000.0 / 60.0, 1.0f, 1.0f},
      {"hopeless", {20.0, 40.0}, 1000.0 / 60.0, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    RenderScaleGovernor g(c.budgetMs);
    Played run;
    play(g, c.machine, 60 * 60, run);  // a minute of frames
    EXPECT_GE(g.scale(), c.lowest) << c.name;
    EXPECT_LE(g.scale(), c.highest) << c.name;
    // The last half minute: one change at most, and half the frames within the budget.
    const size_t half = run.scales.size() / 2;
    EXPECT_LE(run.changesFrom(half), 1u) << c.name;
    if (c.lowest > 0.5f) {
      EXPECT_LE(median(std::vector<double>(run.costs.begin() + long(half), run.costs.end())), c.budgetMs) << c.name;
    }
    if (c.lowest == 1.0f) {
      EXPECT_EQ(run.changesFrom(0), 0u) << c.name << ": never leaves full scale";
    }
  }
}

// Right at the edge (one step up is just over the budget) and on a machine with slow spells, a
// rise that has to be taken back makes the next one wait longer: the scale changes seldom.
TEST(RenderScaleGovernor, DoesNotGoBackAndForth) {
  struct Case {
    const char* name;
    Machine machine;
    double budgetMs;
  } cases[] = {
      // At 0.8: 4 + 20 * 0.64 = 16.8 ms; at 0.85: 18.45 ms, over an 18 ms budget.
      {"at the edge", {4.0, 20.0}, 18.0},
      {"slow spells", {4.7, 33.0, true}, 22.0},
  };
  for (const Case& c : cases) {
    RenderScaleGovernor g(c.budgetMs);
    Played run;
    play(g, c.machine, 120 * 60, run);
    EXPECT_LE(run.changesFrom(60 * 60), 2u) << c.name << ": in the second minute";
    EXPECT_LE(median(std::vector<double>(run.costs.begin() + 60 * 60, run.costs.end())), c.budgetMs) << c.name;
  }
}

TEST(RenderScaleGovernor, FallsQuicklyAndRisesOneStepASecond) {
  RenderScaleGovernor g(1000.0 / 60.0);
  Played run;
  play(g, {3.0, 6.0}, 60, run);
  ASSERT_EQ(g.scale(), 1.0f);
  // The scene turns three times dearer: within half a second the scale is well down.
  play(g, {3.0, 30.0}, 30, run);
  EXPECT_LE(g.scale(), 0.8f);
  play(g, {3.0, 30.0}, 10 * 60, run);
  const float low = g.scale();
  // Cheap again: back up, one step at a time, no faster than one a second.
  const size_t from = run.scales.size();
  play(g, {3.0, 6.0}, 20 * 60, run);
  EXPECT_EQ(g.scale(), 1.0f);
  size_t last = from;
  for (size_t i = from + 1; i < run.scales.size(); ++i) {
    if (run.scales[i] == run.scales[i - 1]) continue;
    EXPECT_NEAR(run.scales[i] - run.scales[i - 1], RenderScaleGovernor::kStep, 1e-4f) << "frame " << i;
    EXPECT_GE(i - last, 60u) << "frame " << i;
    last = i;
  }
  EXPECT_GT(1.0f - low, 2.5f * RenderScaleGovernor::kStep);
}

// A level's first second and a loading screen say nothing about the frames of play.
TEST(RenderScaleGovernor, HoldsItsScaleWhileHeld) {
  RenderScaleGovernor g(1000.0 / 60.0);
  g.hold(1.0);
  for (int i = 0; i < 18; ++i) g.addFrame({50.0, 50.0});  // 0.9 s of loading-screen frames
  EXPECT_EQ(g.scale(), 1.0f);
  for (int i = 0; i < 20; ++i) g.addFrame({50.0, 50.0});
  EXPECT_LT(g.scale(), 1.0f) << "after the hold, slow frames count";
  const float held = g.scale();
  g.hold(1.0);
  for (int i = 0; i < 55; ++i) g.addFrame({1000.0 / 60.0, 2.0});
  EXPECT_EQ(g.scale(), held) << "nor do fast ones while held";
}

TEST(RenderScaleGovernor, TheLogSaysEachChangeAtMostOnceASecond) {
  const size_t from = Log::total();
  RenderScaleGovernor g(1000.0 / 60.0);
  Played run;
  play(g, {3.0, 40.0}, 5 * 60, run);  // falls several steps within a second
  std::vector<std::string> said;
  for (const LogLine& l : Log::since(from))
    if (l.text.rfind("render scale ", 0) == 0) said.push_back(l.text);
  ASSERT_FALSE(said.empty());
  EXPECT_LE(said.size(), 5u);
  char last[32];
  std::snprintf(last, sizeof last, "render scale %.2f", double(g.scale()));
  EXPECT_EQ(said.back(), last);
}

}  // namespace
}  // namespace sp
