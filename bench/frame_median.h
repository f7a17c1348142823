#pragma once
// Rendered-screen benchmarks: the whole game in a 1280x720 window, and a timer for each
// benchmark iteration as one whole engine frame finished on the GPU (glFinish), reporting the
// median frame in milliseconds as the "median_ms" counter, and as "cpu_ms" the median CPU time
// of the whole process per frame (every rasteriser thread's too: steadier on a busy machine).
// Then as "paced_ms" the frame time a player sees: as many frames again as the game runs them,
// each presented without waiting for it (the renderer lets two be in flight, so the next frame's
// game and vertex work overlaps this one's rasterising), over the whole stretch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline double median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

inline void timeFramesMedian(benchmark::State& state, sp::Engine& engine) {
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuMs();
    engine.step(1.0f / 60);
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    cpu.push_back(processCpuMs() - cpuStart);
  }
  if (ms.empty()) return;
  state.counters["median_ms"] = median(ms);
  state.counters["cpu_ms"] = median(cpu);
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < ms.size(); ++i) engine.step(1.0f / 60);
  glFinish();
  state.counters["paced_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(ms.size());
}
