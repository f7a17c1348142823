// The cost of bringing up "Game Play": the builder alone (15 level files read and turned into
// objects, 15 parking points, the HUD), and the load as the player meets it, builder plus the
// scene's first frame (every component created and started, the 15 showroom vehicles spawned
// and the chosen level's bodies built). Headless: no renderer.
#include <benchmark/benchmark.h>

#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/scenes.h"
#include "systems.h"

namespace {

struct Game {
  Game() {
    sp::Log::setEchoToStderr(false);
    installSystems(engine, {});
    scenes::registerScenes(engine);
    engine.prefs().setInt(keys::Level, 2);
    engine.loadSceneNow(sceneNames::MainMenu);
    engine.step(1.0f / 60);
  }
  sp::Engine engine;
};

void BM_BuildGamePlay(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    sp::Scene scene(sceneNames::GamePlay);
    scenes::buildGamePlay(scene);
    benchmark::DoNotOptimize(scene.roots().size());
  }
}

void BM_LoadGamePlayToFirstFrame(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.engine.loadSceneNow(sceneNames::GamePlay);
    game.engine.step(1.0f / 60);
  }
}

BENCHMARK(BM_BuildGamePlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGamePlayToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
