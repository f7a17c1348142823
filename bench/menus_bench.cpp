// Frame time of the menu screens drawn by the real renderer at 1280x720 (Mesa llvmpipe here):
// the whole engine frame (updates, tweens, the interface's draw list, GL drawing), finished
// with glFinish before it counts. Reports the median of 300 frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "frame_median.h"
#include "game/common/pref_keys.h"
#include "platform/core/engine.h"

namespace {

constexpr int kFrames = 300;

void runScreen(benchmark::State& state, const char* scene, int unlocked) {
  RenderedGame game;
  sp::Engine& engine = game.engine;
  engine.prefs().setInt(keys::Privacy, 1);
  engine.prefs().setInt(keys::UnlockedLevel, unlocked);
  engine.prefs().setInt(keys::TotalEarning, 12500);
  engine.loadSceneNow(scene);
  for (int i = 0; i < 150; ++i) engine.step(1.0f / 60);  // past the entrance animation
  timeFramesMedian(state, engine);
}

void BM_MainMenuFrame(benchmark::State& state) { runScreen(state, "Main Menu", 1); }
void BM_LevelSelectionFrame(benchmark::State& state) { runScreen(state, "Level Selection", 5); }

BENCHMARK(BM_MainMenuFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelSelectionFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
