// Frame cost of the engine loop: 1,000 objects with 3 components each, all updating.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

class Spinner : public sp::Component {
  SP_COMPONENT(Spinner)
 protected:
  // Scaled by frame time: a 1/60 s step turns the object by 90 / 60 = 1.5.
  void update() override { transform().rotate({0.0f, 90.0f * sp::engine().time().deltaTime, 0.0f}); }
};

class Counter : public sp::Component {
  SP_COMPONENT(Counter)
 public:
  long n = 0;
 protected:
  // With lateUpdate below, n rises by 2 per frame.
  void update() override { ++n; }
  void lateUpdate() override { ++n; }
};

class Mover : public sp::Component {
  SP_COMPONENT(Mover)
 protected:
  void fixedUpdate() override { transform().translate({0.0f, 0.0f, 0.01f}); }
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
  sp::Log::setEchoToStderr(false);
  sp::Engine engine;
  // No system is installed, so the timing covers the bare loop and the component callbacks.
  engine.registerScene("Bench", [](sp::Scene& s) {
    for (int i = 0; i < 1000; ++i) {
      sp::Object& o = s.createObject("O" + std::to_string(i));
      o.addComponent<Spinner>();
      o.addComponent<Counter>();
      o.addComponent<Mover>();
    }
  });
  engine.loadSceneNow("Bench");
  // One frame outside the timing, so the first-frame work on 3,000 new components is not counted.
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  // 1,000 objects times 3 components gives 3,000 items per frame.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
