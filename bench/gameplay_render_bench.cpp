// Frame time of a level run drawn by the real renderer at 1280x720 (Mesa llvmpipe here), at
// each quality level with the shadows that level's "Graphics" setting gives: the whole engine
// frame while the autopilot drives levels 1, 8 and 15, finished with glFinish. Median of 300
// frames. One level: --benchmark_filter=/level:8/
// (The game's settings give Low soft shadows, Medium none and High the authored mode.)
#include <benchmark/benchmark.h>


#include "autopilot/autopilot.h"
#include "frame_median.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/render/quality.h"
#include "platform/ui/widgets.h"
#include "scenes/scenes.h"

namespace {

constexpr int kFrames = 300;

void BM_GamePlayFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  RenderedGame game;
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
  timeFramesMedian(state, engine);
}

BENCHMARK(BM_GamePlayFrame)
    ->ArgNames({"level", "quality"})
    ->ArgsProduct({{1, 8, 15}, {0, 1, 2}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
