// Cost of advancing tweens: a level's worth of hurdles and menu effects is a few dozen; this
// measures a thousand endless ping-pong moves, one engine pass per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/values.h"

namespace {

void BM_Advance1000PingPongTweens(benchmark::State& state) {
  sp::tween::Tweener engine("bench");
  std::vector<float> values(1000, 0.0f);
  for (float& v : values)
    sp::tween::to<float>(engine, [&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.5f)
        .setEase(sp::tween::Ease::InOutSine)
        .setDelay(0.25f)
        .setPingPong();
  for (auto _ : state) {
    engine.advance(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_Advance1000PingPongTweens);

}  // namespace
