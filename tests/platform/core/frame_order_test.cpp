/*
 * Records the steps of an engine frame by name in one shared list and compares the list with the
 * expected order. A system logs the engine-wide steps and a component logs its own hooks, so the
 * list shows how the two interleave. The second test counts physics steps to check how frame time
 * turns into fixed steps.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace sp {
namespace {

std::vector<std::string> gOrder;

class Recorder : public System {
 public:
  void beginFrame(Engine&) override { gOrder.push_back("input"); }
  // The step length is logged in milliseconds, so the expected "physics 20" also pins the fixed
  // step at 0.02 s.
  void physicsStep(Engine&, float dt) override { gOrder.push_back("physics " + std::to_string(static_cast<int>(dt * 1000))); }
  void afterPhysicsStep(Engine&) override { gOrder.push_back("contacts"); }
  void advance(Engine&) override { gOrder.push_back("tweens"); }
  void render(Engine&) override { gOrder.push_back("render"); }
};

class Phases : public Component {
  SP_COMPONENT(Phases)
 protected:
  void awake() override { gOrder.push_back("create"); }
  void start() override {
    gOrder.push_back("start");
    // With no delay the call still waits for its place after update, and runs within the same
    // frame.
    invoke("call", 0.0f, [] { gOrder.push_back("delayed call"); });
    startRoutine(routine());
  }
  void fixedUpdate() override { gOrder.push_back("physics-step hook"); }
  void update() override { gOrder.push_back("update"); }
  void lateUpdate() override { gOrder.push_back("after-frame update"); }

 private:
  Routine routine() {
    for (;;) {
      // Waits before it logs, so the frame that starts the routine shows no "routine" entry; the
      // first comes a frame later.
      co_await NextFrame{};
      gOrder.push_back("routine");
    }
  }
};

class FrameOrderTest : public test::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  engine().addSystem(std::make_unique<Recorder>());
  scene([](Scene& s) { s.createObject("P").addComponent<Phases>(); });
  gOrder.clear();
  engine().step(0.02f);  // exactly one fixed step; the component is new, so no hook yet
  EXPECT_EQ(gOrder, (std::vector<std::string>{"input", "physics 20", "contacts", "create", "start", "update",
                                               "delayed call", "after-frame update", "tweens", "render"}));
  gOrder.clear();
  // Now the component exists when physics runs, so its hook appears between the step and the
  // contacts, while create, start and the one-off call are gone.
  engine().step(0.02f);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"input", "physics 20", "physics-step hook", "contacts", "update",
                                               "routine", "after-frame update", "tweens", "render"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowTheAccumulatedScaledTime) {
  engine().addSystem(std::make_unique<Recorder>());
  scene();
  // Runs one frame and returns how many fixed steps it held. The list is cleared first so that
  // steps don't add up across frames.
  auto steps = [&] {
    gOrder.clear();
    frames(1);
    return std::count(gOrder.begin(), gOrder.end(), "physics 20");
  };
  // 1/60 s frames hold five fixed steps in six frames: 50 a second.
  long total = 0;
  // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 steps.
  for (int i = 0; i < 60; ++i) total += steps();
  EXPECT_EQ(total, 50);
  engine().time().timeScale = 0.001f;
  total = 0;
  for (int i = 0; i < 600; ++i) total += steps();
  EXPECT_EQ(total, 0) << "10 s of a pause is 0.01 s of physics";
}

}  // namespace
}  // namespace sp
