#pragma once
// Rendered-screen benchmarks: the whole game in a 1280x720 window, and a timer for each
// benchmark iteration as one whole engine frame finished on the GPU (glFinish), reporting the
// median frame in milliseconds as the "median_ms" counter and its 99th percentile as "p99_ms",
// and as "cpu_ms" the median CPU time of the whole process per frame (every rasteriser thread's
// too: steadier on a busy machine).
// Then as "paced_ms" the frame time a player sees: as many frames again as the game runs them,
// each presented without waiting for it (the renderer lets two be in flight, so the next frame's
// game and vertex work overlaps this one's rasterising), over the whole stretch.
// SKYPARK_GL=es draws on an OpenGL ES 3.0 context instead (with MESA_GLES_VERSION_OVERRIDE=3.0
// under Mesa); each benchmark's label names the context it ran on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>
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
    const char* gl = std::getenv("SKYPARK_GL");
    const sp::GlApi api = gl && std::string_view(gl) == "es" ? sp::GlApi::Es : sp::kBuildGlApi;
    display = std::make_unique<Display>(engine, WindowSize{1280, 720}, api);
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

inline double percentile99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() * 99 / 100];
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
  if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION))) state.SetLabel(version);
  state.counters["p99_ms"] = percentile99(ms);
  state.counters["median_ms"] = median(ms);
  state.counters["cpu_ms"] = median(cpu);
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < ms.size(); ++i) engine.step(1.0f / 60);
  glFinish();
  state.counters["paced_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(ms.size());
}
