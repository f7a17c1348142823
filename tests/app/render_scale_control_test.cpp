// The render scale in a windowed run, wired to a real engine and an offscreen window: frames that
// cost five times the budget lower the scale, but not while a scene loads nor in the first second
// after one. The window draws nothing; a component makes each frame slow.
#include "render_scale_control.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/render/frame_limiter.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"
#include "support/test_gl.h"

namespace sp {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 1.0;

class SlowFrame : public Component {
  SP_COMPONENT(SlowFrame)
 protected:
  void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
};

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

class RenderScaleControlTest : public test::EngineTest {
 protected:
  RenderScaleControlTest()
      : window_(WindowOptions{"scale test", 320, 180, false, false, false,
                              test::testsOnEs() ? GlApi::Es : kBuildGlApi}) {
    auto renderer = std::make_unique<GlRenderer>(window_);
    gl_ = renderer.get();
    auto system = std::make_unique<RenderSystem>(std::move(renderer));
    render_ = system.get();
    engine().addSystem(std::move(system));
    engine().registerScene("Slow", [](Scene& s) { s.createObject("Slow").addComponent<SlowFrame>(); });
    control_ = std::make_unique<RenderScaleControl>(engine(), *render_, *gl_, kBudgetMs);
  }

  // Windowed frames until done() says so or the seconds run out; the seconds it took.
  template <typename Done> double framesUntil(Done done, double seconds) {
    const Clock::time_point start = Clock::now();
    while (!done() && secondsSince(start) < seconds) {
      control_->step(limiter_, first_);
      first_ = false;
      EXPECT_EQ(render_->renderScale(), control_->governor().scale()) << "the renderer obeys the governor";
    }
    return secondsSince(start);
  }
  float scale() const { return control_->governor().scale(); }

  GlWindow window_;
  GlRenderer* gl_ = nullptr;
  RenderSystem* render_ = nullptr;
  std::unique_ptr<RenderScaleControl> control_;
  FrameLimiter limiter_{60};
  bool first_ = true;
};

TEST_F(RenderScaleControlTest, HoldsThroughALevelsFirstSecondAndAcrossALoad) {
  engine().loadSceneNow("Slow");
  const double lowered = framesUntil([&] { return scale() < 1.0f; }, 20.0);
  ASSERT_LT(scale(), 1.0f) << "frames five times over budget lower the scale";
  EXPECT_GE(lowered, 1.0) << "not in the level's first second";

  // A load that waits for its gate: frames go on, over budget, and the scale stays where it is
  // until a second after the new scene is in.
  const float before = scale();
  auto op = engine().loadSceneAsync("Slow");
  op->allowSceneActivation = false;
  framesUntil([] { return false; }, 1.5);
  EXPECT_TRUE(engine().sceneLoading());
  EXPECT_EQ(scale(), before) << "while the scene loads";
  op->allowSceneActivation = true;
  framesUntil([&] { return op->isDone; }, 5.0);
  ASSERT_TRUE(op->isDone);
  const double changed = framesUntil([&] { return scale() != before; }, 20.0);
  EXPECT_LT(scale(), before) << "and lowers it again once the hold is over";
  EXPECT_GE(changed, 1.0) << "not in the new scene's first second";
}

}  // namespace
}  // namespace sp
