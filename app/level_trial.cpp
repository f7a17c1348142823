/*
 * Plays one level in a private engine with the autopilot at the wheel and reports how and when the
 * run ended. Preferences and autopilot options are set before the scene loads, then the loop steps
 * fixed frames and checks for an ending after each.
 */
#include "level_trial.h"

#include <memory>

#include "autopilot/autopilot.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "scenes/scenes.h"
#include "systems.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

std::string_view LevelTrial::endName(End end) {
  switch (end) {
    case End::Completed: return "completed";
    case End::Crashed: return "crashed";
    case End::Fell: return "fell";
    case End::GaveUp: return "gave up parking";
    case End::TimedOut: return "timed out";
  }
  return "?";
}

LevelTrial playLevel(int level, const DriverProfile& profile, double limitSeconds) {
  sp::Engine engine;
  // Kept in memory, so a trial leaves the player's saved progress alone.
  engine.setPrefs(std::make_unique<sp::MemoryPrefStore>());
  installSystems(engine, {});
  scenes::registerScenes(engine);
  engine.prefs().setInt(keys::Level, level);
  engine.prefs().setInt(keys::UnlockedLevel, level);
  // These options are shared beyond this engine and are not restored afterwards.
  Autopilot::options() = {.engageOnStart = true, .profile = profile};
  engine.loadSceneNow(sceneNames::GamePlay);
  LevelTrial trial;
  // Truncates: the float step is slightly above 1/60, so 300 s gives 17999 frames.
  const long frames = static_cast<long>(limitSeconds / kFrame);
  for (long f = 0; f < frames; ++f) {
    engine.step(kFrame);
    trial.seconds = (f + 1) * static_cast<double>(kFrame);
    // Leaving the game scene ends the run; the stored result tells completion from a crash.
    if (engine.activeScene()->name() != sceneNames::GamePlay) {
      trial.end = engine.prefs().getString(keys::GameOver) == "LevelComplete" ? LevelTrial::End::Completed
                                                                             : LevelTrial::End::Crashed;
      break;
    }
    // The failed panel all but stops the game.
    if (engine.time().timeScale < 0.01f) {
      trial.end = LevelTrial::End::Fell;
      break;
    }
    const Autopilot* pilot = Autopilot::instance;
    if (pilot && pilot->driver() && pilot->driver()->phase() == AutopilotDriver::Phase::GaveUp) {
      trial.end = LevelTrial::End::GaveUp;
      break;
    }
  }
  // A loop that runs out keeps the initial TimedOut.
  return trial;
}
