#pragma once
// A headless engine for unit tests: in-memory preferences, fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Log::setEchoToStderr(false);
    Log::clear();
    engine_ = std::make_unique<Engine>();
  }
  Engine& engine() { return *engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  // A fresh loaded scene built by fn, active from the next frame.
  Scene& scene(std::function<void(Scene&)> fn = {}) {
    engine_->registerScene("Test", fn ? fn : [](Scene&) {});
    return engine_->loadSceneNow("Test");
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace sp::test
