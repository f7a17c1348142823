/*
 * Checks how the engine swaps scenes: staged in the background behind a gate, with objects carried
 * across, and with a name nobody registered. The fixture registers "Next", whose single Marker
 * counts its own awakenings, so a test can see when a scene's components truly come to life. Loads
 * are requested first and take effect as frames are stepped.
 */
#include "support/engine_fixture.h"

namespace sp {
namespace {

class Marker : public Component {
  SP_COMPONENT(Marker)
 public:
  // Static, so it outlasts any one scene or test; SetUp has to zero it.
  static inline int created = 0;
 protected:
  void awake() override { ++created; }
};

class SceneLoadTest : public test::EngineTest {
 protected:
  void SetUp() override {
    Marker::created = 0;
    engine().registerScene("Next", [](Scene& s) { s.createObject("NextRoot").addComponent<Marker>(); });
  }
};

TEST_F(SceneLoadTest, BackgroundLoadReachesNinetyPercentAndWaitsForTheGate) {
  scene();
  auto op = engine().loadSceneAsync("Next");
  // The gate must be shut before the first frame, or the load could run through to activation.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  frames(2);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  // Ten seconds' worth of frames show that a shut gate holds indefinitely, not just for a moment.
  frames(600);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine().activeScene()->name(), "Test");
  EXPECT_EQ(Marker::created, 0) << "a staged scene's components are not created";
  op->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine().activeScene()->name(), "Next");
  // The scene is already active here; the count is checked one frame later.
  frames(1);
  EXPECT_EQ(Marker::created, 1);
}

TEST_F(SceneLoadTest, ObjectsMarkedToSurviveLoadsOutliveTheirScene) {
  // The child is there to show that marking the parent keeps its whole subtree.
  scene([](Scene& s) { s.createObject("Keeper").createChild("Child"); });
  engine().dontDestroyOnLoad(*engine().findObject("Keeper"));
  engine().loadScene("Next");
  frames(1);
  EXPECT_EQ(engine().activeScene()->name(), "Next");
  EXPECT_NE(engine().findObject("Keeper/Child"), nullptr);
}

TEST_F(SceneLoadTest, AnUnknownSceneIsAnErrorLineNotACrash) {
  scene();
  engine().loadScene("Nowhere");
  auto op = engine().loadSceneAsync("Nowhere");
  frames(3);
  // The operation for an unknown scene is still returned and can be read, but it does not become
  // done.
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine().activeScene()->name(), "Test");
  EXPECT_TRUE(Log::contains("Scene 'Nowhere' couldn't be loaded"));
}

}  // namespace
}  // namespace sp
