/*
 * Exercises the stunt zones, the tyre grip and the pedal's camera shake on small hand-built scenes
 * instead of a real level. Trigger callbacks and button handlers are called directly, so no
 * collision or pointer event has to be staged. A release switches grip off, limits rotation, slows
 * time and starts the cinematic cuts; the landing zones undo grip and rotation in separate steps.
 * The tests observe this through the grip component, the rigid body's constraints, the active
 * flags of the cameras and the engine's time scale.
 */
#include "game/common/pref_keys.h"
#include "game/gameplay/Attach.h"
#include "game/gameplay/AttachGrip.h"
#include "game/gameplay/CameraShakerOnGas.h"
#include "game/gameplay/Detach.h"
#include "game/gameplay/HandleTyreGrip.h"
#include "game/gameplay/LevelManage.h"
#include "platform/fx/camera_shaker.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_camera.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

// The player's vehicle root with its cinematic cameras as first child, a release and two
// landing zones, and the vehicle camera rig holding the main camera.
class StuntTest : public GameTest {
 protected:
  // Pointers to the built components are kept in the fixture, and one frame runs before a test
  // begins.
  void SetUp() override {
    scene([this](Scene& s) {
      car = &s.createObject("Car");
      car->setTag("ParentPlayer");
      // Has to stay the first child of the car, since cam() looks the cameras up through child(0).
      Object& cams = car->createChild("Cinematic Cameras");
      for (const char* n : {"One", "Two"}) cams.createChild(n).setActive(false);
      auto& body = car->addComponent<Rigidbody>();
      // With gravity off, a change in vertical speed comes from the grip component, which the
      // airborne test measures.
      body.setUseGravity(false);
      body.setMass(1200.0f);
      car->addComponent<BoxCollider>();
      grip = &car->addComponent<HandleTyreGrip>();
      s.createObject("Manager").addComponent<LevelManage>().player = car;
      release = &s.createObject("Release").addComponent<Detach>();
      landing = &s.createObject("Landing").addComponent<Attach>();
      gripOnly = &s.createObject("GripOnly").addComponent<AttachGrip>();
      Object& rig = s.createObject("Rig");
      rigCamera = &rig.addComponent<vehicle::VehicleCamera>();
      // Turned on here so that the landing test can see it being turned off.
      rigCamera->autoChangeCameraMode = true;
      Object& main = rig.createChild("Main Camera");
      main.setTag("MainCamera");
      main.addComponent<Camera>();
    });
    frames(1);
  }
  Object& cam(int i) { return *car->child(0)->child(static_cast<size_t>(i)); }
  Rigidbody& body() { return *car->getComponent<Rigidbody>(); }

  Object* car = nullptr;
  HandleTyreGrip* grip = nullptr;
  Detach* release = nullptr;
  Attach* landing = nullptr;
  AttachGrip* gripOnly = nullptr;
  vehicle::VehicleCamera* rigCamera = nullptr;
};

// The cuts come 1.5 s apart: nothing at 1.45 s, the first camera at 1.55 s, the second at 3.05 s,
// and neither at 4.55 s. At a scale of 0.001 the whole sequence would last under 5 ms of scaled
// time, so the steps can pass only if the cuts count real time.
TEST_F(StuntTest, ReleaseDropsGripSlowsTimeAndCutsThroughTheCamerasOnRealTime) {
  release->onTriggerEnter(*car);
  EXPECT_TRUE(Log::contains("Detach :Car"));
  EXPECT_FALSE(grip->enabled());
  EXPECT_EQ(body().constraints(), kFreezeRotationZ);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.65f);
  engine().time().timeScale = 0.001f;  // a pause does not hold the cuts up
  seconds(1.45);
  EXPECT_FALSE(cam(0).activeSelf());
  seconds(0.1);
  EXPECT_TRUE(cam(0).activeSelf());
  EXPECT_FALSE(cam(1).activeSelf());
  seconds(1.5);
  EXPECT_FALSE(cam(0).activeSelf());
  EXPECT_TRUE(cam(1).activeSelf());
  seconds(1.5);
  EXPECT_FALSE(cam(0).activeSelf());
  EXPECT_FALSE(cam(1).activeSelf());
}

TEST_F(StuntTest, TheSlowMotionStaysAfterTheCuts) {
  release->onTriggerEnter(*car);
  // Well past the last cut at about 4.5 s, so the end of the sequence has had its chance to change
  // the time scale.
  seconds(6.0);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.65f);
}

TEST_F(StuntTest, OnlyTheVehicleRootTriggersTheZones) {
  // The release zone's own object serves as the stranger, as it lacks the "ParentPlayer" tag. The
  // log line still appears for it, so logging comes before the check of who entered.
  Object& stranger = *engine().activeScene()->find("Release");
  release->onTriggerEnter(stranger);
  EXPECT_TRUE(Log::contains("Detach :Release"));
  EXPECT_TRUE(grip->enabled());
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  // Switched off by hand, because a zone that wrongly reacted would switch it on again and
  // otherwise go unnoticed.
  grip->setEnabled(false);
  landing->onTriggerEnter(stranger);
  gripOnly->onTriggerEnter(stranger);
  EXPECT_FALSE(grip->enabled());
}

// AttachGrip gives back grip but leaves the rotation freeze in place; Attach clears the
// constraints as well. Calling them in this order shows the difference, since Attach first would
// leave nothing for the other check to see.
TEST_F(StuntTest, LandingRestoresGripFreesRotationAndStopsTheCameraChangingViews) {
  release->onTriggerEnter(*car);
  gripOnly->onTriggerEnter(*car);
  EXPECT_TRUE(grip->enabled());
  EXPECT_EQ(body().constraints(), kFreezeRotationZ);
  landing->onTriggerEnter(*car);
  EXPECT_EQ(body().constraints(), kConstraintsNone);
  EXPECT_FALSE(rigCamera->autoChangeCameraMode);
  // A landing without a release: grip already on, constraints cleared all the same.
  body().setConstraints(kFreezeRotationX);
  landing->onTriggerEnter(*car);
  EXPECT_TRUE(grip->enabled());
  EXPECT_EQ(body().constraints(), kConstraintsNone);
}

TEST_F(StuntTest, TyreGripWithAllWheelsUpPushesForThreeTenthsThenOnlyPullsDown) {
  // No wheel touches anything here: from the first frame the vehicle counts as airborne.
  body().setVelocity({2.0f, 0.0f, 10.0f});
  frames(6);  // 0.1 s in the air: grip and press act
  EXPECT_GT(grip->airTime(), 0.05f);
  EXPECT_LT(body().velocity().x, 1.9f);   // sideways slide opposed
  EXPECT_LT(body().velocity().y, -0.5f);  // pressed towards its floor
  // 24 frames in total, 0.4 s in the air, so the following 0.1 s lies wholly outside the grip
  // period.
  frames(18);                             // past 0.3 s
  const Vec3 before = body().velocity();
  frames(6);
  const Vec3 after = body().velocity();
  EXPECT_NEAR(after.x, before.x, 1e-3f);  // no grip any more
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  // 2 * -9.81 * 0.1 gives a change of -1.962 m/s over the six frames.
  EXPECT_NEAR(after.y - before.y, 2.0f * -9.81f * 0.1f, 0.05f);  // twice the weight, gravity itself off
}

class GasShakeTest : public GameTest {
 protected:
  // Registers and loads the scene anew on each call, which is how a test stands for a fresh load.
  // A reference from an earlier call must not be used afterwards.
  CameraShakerOnGas& pedalScene() {
    engine().registerScene("Run", [](Scene& s) {
      s.createObject("Camera").addComponent<CameraShaker>();
      Object& pedal = s.createObject("Gas");
      pedal.addComponent<Button>();
      pedal.addComponent<CameraShakerOnGas>();
    });
    engine().loadSceneNow("Run");
    frames(1);
    return *engine().activeScene()->find("Gas")->getComponent<CameraShakerOnGas>();
  }
  Button& pedal() { return *engine().activeScene()->find("Gas")->getComponent<Button>(); }
  // Runs the button's handlers as one full press, with a frame after each half so that component
  // updates see both.
  void press() {
    for (auto& f : pedal().onPointerDown) f();
    frames(1);
    for (auto& f : pedal().onPointerUp) f();
    frames(1);
  }
};

// The pref works as a latch: a load resets it to 0 and the first press sets it to 1, after which
// presses add no shake. It starts at 1 here to prove that loading is what clears it. The count
// would read 2 if the second press had shaken again while the first shake was active.
TEST_F(GasShakeTest, FirstPressOfEachLoadShakesOnce) {
  engine().prefs().setInt(keys::Shaker, 1);
  pedalScene();
  EXPECT_EQ(engine().prefs().getInt(keys::Shaker), 0);
  press();
  EXPECT_EQ(CameraShaker::instance()->activeShakes(), 1u);
  EXPECT_EQ(engine().prefs().getInt(keys::Shaker), 1);
  press();
  EXPECT_EQ(CameraShaker::instance()->activeShakes(), 1u);
  pedalScene();  // the next load shakes again
  press();
  EXPECT_EQ(CameraShaker::instance()->activeShakes(), 1u);
  EXPECT_EQ(engine().prefs().getInt(keys::Shaker), 1);
}

}  // namespace
}  // namespace sp::test
