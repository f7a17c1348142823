// Frame time of a level run drawn by the real renderer at 1280x720 (Mesa llvmpipe here), at
// each quality level with the shadows that level's "Graphics" setting gives, while the autopilot
// drives levels 1, 8 and 15:
//   BM_GamePlayFrame   the whole engine frame at render scale 1, finished with glFinish; median
//                      of 300 frames. One level: --benchmark_filter=BM_GamePlayFrame/level:8/
//   BM_GovernedFrame   frames as a windowed run makes them (paced to 60 a second, two in
//                      flight) with the render scale governor holding a budget (budget_us): after
//                      five seconds to settle, the median and 99th percentile of 600 frames'
//                      intervals, and the scale it settled at.
// (The game's settings give Low soft shadows, Medium none and High the authored mode.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "autopilot/autopilot.h"
#include "frame_median.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/quality.h"
#include "platform/ui/widgets.h"
#include "render_scale_control.h"
#include "scenes/scenes.h"

namespace {

constexpr int kFrames = 300;

// Level `level` at `quality` under way with the autopilot, past the start.
void startLevel(RenderedGame& game, int level, int quality) {
  sp::Engine& engine = game.engine;
  engine.prefs().setInt(keys::Level, level);
  engine.prefs().setInt(keys::UnlockedLevel, level);
  engine.prefs().setInt(keys::Graphics, quality);
  engine.loadSceneNow(sceneNames::GamePlay);
  sp::setQualityLevel(quality);
  for (int i = 0; i < 60; ++i) engine.step(1.0f / 60);
  // The showroom's drive button, with all its wiring, as a player's tap would run it.
  for (sp::Button* b : engine.findObjectsOfType<sp::Button>())
    for (const std::string& op : b->operations())
      if (op == "VehicleShowroom.SelectVehicle") b->click();
  for (int i = 0; i < 120; ++i) engine.step(1.0f / 60);
  if (auto* pilot = engine.findObjectOfType<Autopilot>()) pilot->engage();
  for (int i = 0; i < 480; ++i) engine.step(1.0f / 60);  // under way, past the start
}

void BM_GamePlayFrame(benchmark::State& state) {
  RenderedGame game;
  startLevel(game, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  timeFramesMedian(state, game.engine);
}

constexpr int kSettleFrames = 300;
constexpr int kGovernedFrames = 600;

void BM_GovernedFrame(benchmark::State& state) {
  RenderedGame game;
  startLevel(game, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  sp::Engine& engine = game.engine;
  RenderScaleControl control(engine, game.display->renderSystem(), game.display->glRenderer(),
                             double(state.range(2)) / 1000.0);
  sp::FrameLimiter limiter(60);
  std::vector<double> intervals;
  for (auto _ : state) {
    for (int i = 0; i < kSettleFrames + kGovernedFrames; ++i) {
      control.step(limiter, i == 0);
      if (i >= kSettleFrames) intervals.push_back(control.lastIntervalMs());
    }
  }
  std::sort(intervals.begin(), intervals.end());
  state.counters["median_ms"] = intervals[intervals.size() / 2];
  state.counters["p99_ms"] = intervals[intervals.size() * 99 / 100];
  state.counters["frames"] = double(intervals.size());
  state.counters["scale"] = control.governor().scale();
}

BENCHMARK(BM_GamePlayFrame)
    ->ArgNames({"level", "quality"})
    ->ArgsProduct({{1, 8, 15}, {0, 1, 2}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_GovernedFrame)
    ->ArgNames({"level", "quality", "budget_us"})
    ->ArgsProduct({{1, 8, 15}, {0, 1, 2}, {22000, 16667}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
