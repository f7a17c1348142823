// How fast a whole level runs headless with the autopilot driving: from building "Game Play"
// to the results loading, in 1/60 s frames. The "sim_s_per_s" counter is simulated seconds of
// play per wall-clock second.
#include <benchmark/benchmark.h>

#include <memory>

#include "autopilot/autopilot.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/memory_store.h"
#include "scenes/scenes.h"
#include "systems.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameLimit = 60L * 300;  // a run that has not ended after five minutes is a fault

void BM_AutopilotLevelRun(benchmark::State& state) {
  sp::Log::setEchoToStderr(false);
  const int level = static_cast<int>(state.range(0));
  double simulated = 0.0;
  for (auto _ : state) {
    sp::Engine engine;
    engine.setPrefs(std::make_unique<sp::MemoryPrefStore>());
    installSystems(engine, {});
    scenes::registerScenes(engine);
    engine.prefs().setInt(keys::Level, level);
    engine.prefs().setInt(keys::UnlockedLevel, level);
    Autopilot::options().engageOnStart = true;
    engine.loadSceneNow(sceneNames::GamePlay);
    long frames = 0;
    while (engine.activeScene()->name() == sceneNames::GamePlay && frames < kFrameLimit) {
      engine.step(kFrame);
      ++frames;
    }
    if (engine.prefs().getString(keys::GameOver) != "LevelComplete") state.SkipWithError("the level was not completed");
    simulated += frames * static_cast<double>(kFrame);
  }
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotLevelRun)->Arg(1)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
