#pragma once
// Times each benchmark iteration as one whole engine frame finished on the GPU (glFinish), and
// reports the median frame in milliseconds as the "median_ms" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/gl/gl.h"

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
