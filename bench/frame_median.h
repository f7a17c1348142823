#pragma once
// Rendered-screen benchmarks: the whole game in a 1280x720 window, and a timer for each
// benchmark iteration as one whole engine frame finished on the GPU (glFinish), reporting the
// median frame in milliseconds as the "median_ms" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gl/gl.h"
#include "scenes/scenes.h"
#include "systems.h"

// The game with its systems, scenes and a real window; load a scene and step it.
struct RenderedGame {
  RenderedGame() {
    sp::Log::setEchoToStderr(false);
    installSystems(engine, {});
    scenes::registerScenes(engine);
    display = std::make_unique<Display>(engine, WindowSize{1280, 720});
    display->openWindow();
  }
  sp::Engine engine;
  std::unique_ptr<Display> display;
};

inline void timeFramesMedian(benchmark::State& state, sp::Engine& engine) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.step(1.0f / 60);
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (ms.empty()) return;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}
