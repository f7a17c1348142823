// What the driving HUD (speed, route progress, run time, goal and legend) and the parking
// guide add to a gameplay frame: the same headless frame of level 1, with the car standing
// 10 m before the bay after its first move so the guide and the camera's look-down are at work, once with both
// components running and once with them switched off and their elements hidden. The
// difference of the two is their cost (the budget is 0.2 ms). The rendered pair does the same
// in a 1280x720 window, drawing included (median frames; llvmpipe's noise is larger than the
// difference).
#include <benchmark/benchmark.h>

#include "frame_median.h"

#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/gameplay/DriveHud.h"
#include "game/gameplay/ParkingGuide.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/scenes.h"
#include "systems.h"

namespace {

// Level 1 under way, the car standing 10 m before the bay; false when the HUD is missing.
bool nearTheBay(sp::Engine& engine, bool withHud) {
  engine.prefs().setInt(keys::Level, 1);
  engine.loadSceneNow(sceneNames::GamePlay);
  for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);
  VehicleShowroom::instance->SelectVehicle();
  for (int i = 0; i < 70; ++i) engine.step(1.0f / 60);
  // A first move, which puts the goal line and the key legend away as in any run.
  engine.input().pressKey("Up");
  for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);
  engine.input().releaseKey("Up");
  sp::vehicle::VehicleController* car = VehicleShowroom::instance->spawnedAt(0);
  car->transform().setPosition({12.0f, 20.6f, 141.0f});
  for (int i = 0; i < 60; ++i) engine.step(1.0f / 60);
  auto* hud = engine.findObjectOfType<DriveHud>();
  auto* guide = engine.findObjectOfType<ParkingGuide>();
  if (!hud || !guide || !guide->reading().shown) return false;
  if (!withHud) {
    hud->setEnabled(false);
    guide->setEnabled(false);
    hud->object().setActive(false);
  }
  return true;
}

void BM_GamePlayFrameNearTheBay(benchmark::State& state) {
  sp::Log::setEchoToStderr(false);
  sp::Engine engine;
  installSystems(engine, {});
  scenes::registerScenes(engine);
  if (!nearTheBay(engine, state.range(0) != 0)) {
    state.SkipWithError("no driving HUD or guide in the scene");
    return;
  }
  for (auto _ : state) engine.step(1.0f / 60);
}

void BM_RenderedGamePlayFrameNearTheBay(benchmark::State& state) {
  RenderedGame game;
  if (!nearTheBay(game.engine, state.range(0) != 0)) {
    state.SkipWithError("no driving HUD or guide in the scene");
    return;
  }
  timeFramesMedian(state, game.engine);
}

BENCHMARK(BM_GamePlayFrameNearTheBay)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderedGamePlayFrameNearTheBay)->ArgName("hud")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
