/*
 * Tests camera shake at three levels: a single shake's fade curve and offsets, a shaker that sums
 * several, and the component that applies the sum to a camera. The first two are stepped by hand
 * at a fixed time step, while the component runs in the engine through ShakeSystem, which the
 * fixture adds before any scene is made. The component tests cover a camera that a rig repositions
 * each frame and one that nothing else moves, since the pose must come back in both.
 */
#include "platform/fx/shake.h"

#include <gtest/gtest.h>

#include "platform/fx/camera_shaker.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Shake, FadesInThenOutAndStaysWithinItsMagnitude) {
  // Magnitude 0.5, fading in over 0.5 s and out over 2 s.
  fx::Shake s(0.5f, 30.0f, 0.5f, 2.0f, 7.0f);
  float maxPos = 0.0f, maxRot = 0.0f;
  int frames = 0;
  for (; !s.finished() && frames < 1000; ++frames) {
    s.update(kDt);
    // The index is one behind the number of updates done: 14 means 15 updates, or 0.25 s of the
    // 0.5 s fade in. Likewise 29 is 0.5 s, and 89 is 1.5 s, one second into the two-second fade
    // out.
    if (frames == 14) {
      EXPECT_NEAR(s.fade(), 0.5f, 0.02f);  // half way in
    } else if (frames == 29) {
      EXPECT_NEAR(s.fade(), 1.0f, 1e-4f);  // fully in
    } else if (frames == 89) {
      EXPECT_NEAR(s.fade(), 0.5f, 0.02f);  // half way out
    }
    maxPos = std::max(maxPos, glm::length(s.positionOffset()));
    maxRot = std::max(maxRot, glm::length(s.rotationOffset()));
  }
  EXPECT_NEAR(frames, 150, 1);  // 0.5 s in and 2 s out
  // The offset must be exactly zero at the end, or the camera would be left slightly displaced.
  EXPECT_EQ(s.positionOffset(), Vec3(0.0f));
  EXPECT_GT(maxRot, 0.05f);
  // Noise of at most about 0.5 per axis, times the magnitude and the influence.
  EXPECT_LT(maxRot, 0.5f * 0.5f * 1.8f);
  // Position has an influence of 0.15 against rotation's 1. The two peaks need not fall on the
  // same frame or axis, hence the wide tolerance of half the expected value.
  EXPECT_NEAR(maxPos, maxRot * 0.15f, maxRot * 0.15f * 0.5f);
}

TEST(Shake, NoFadeTimesEndsAtOnceAndNoFadeOutEndsAfterFadingIn) {
  fx::Shake none(1.0f, 10.0f, 0.0f, 0.0f, 1.0f);
  none.update(kDt);
  EXPECT_TRUE(none.finished());
  fx::Shake inOnly(1.0f, 10.0f, 0.1f, 0.0f, 1.0f);
  // Four updates make 0.12 s, past the 0.1 s fade in: the fade is held at 1 and the shake finishes
  // on the following update, not this one.
  for (int i = 0; i < 4; ++i) inOnly.update(0.03f);
  EXPECT_FLOAT_EQ(inOnly.fade(), 1.0f);
  EXPECT_FALSE(inOnly.finished());
  inOnly.update(0.03f);
  EXPECT_TRUE(inOnly.finished());
}

TEST(Shake, ShakerSumsItsShakesAndDropsFinishedOnes) {
  fx::Shaker shaker;
  shaker.shakeOnce(0.5f, 30.0f, 0.5f, 2.0f, 3.0f);
  shaker.shakeOnce(1.0f, 5.0f, 0.0f, 0.2f, 40.0f);
  // Twins of the two shakes above with the same arguments, stepped alongside, so the shaker's sum
  // can be compared exactly.
  fx::Shake a(0.5f, 30.0f, 0.5f, 2.0f, 3.0f), b(1.0f, 5.0f, 0.0f, 0.2f, 40.0f);
  for (int i = 0; i < 6; ++i) {
    shaker.update(kDt);
    a.update(kDt);
    b.update(kDt);
  }
  EXPECT_EQ(shaker.rotationOffset(), a.rotationOffset() + b.rotationOffset());
  // 26 updates in all are about 0.43 s: past the second shake's 0.2 s, well short of the first
  // one's 2.5 s.
  for (int i = 0; i < 20; ++i) shaker.update(kDt);
  EXPECT_EQ(shaker.count(), 1u);
}

// Places the camera every after-frame update, as a follow rig would.
struct Rig : Component {
  SP_COMPONENT(Rig)
 public:
  Vec3 spot{0.0f, 2.0f, -5.0f};
  void lateUpdate() override {
    transform().setLocalPosition(spot);
    transform().setLocalRotation(Quat{1.0f, 0.0f, 0.0f, 0.0f});
    // Moves on after placing the camera, so between frames spot is one step of 0.01 ahead of where
    // the camera was put. The test subtracts that step to find the unshaken position.
    spot.z += 0.01f;
  }
};

class CameraShakerTest : public test::EngineTest {
 protected:
  CameraShakerTest() { engine().addSystem(std::make_unique<ShakeSystem>()); }
};

TEST_F(CameraShakerTest, ShakesOnTopOfARigAndLeavesTheRigsPoseWhenDone) {
  scene([](Scene& s) {
    Object& cam = s.createObject("Camera");
    cam.addComponent<CameraShaker>();  // before the rig: the order must not matter
    cam.addComponent<Rig>();
  });
  frames(1);
  CameraShaker* shaker = CameraShaker::instance();
  ASSERT_NE(shaker, nullptr);
  Transform& cam = shaker->transform();
  Rig& rig = *shaker->getComponent<Rig>();
  shaker->shakeOnce(0.5f, 30.0f, 0.5f, 2.0f);
  float maxOff = 0.0f;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const Vec3 unshaken = rig.spot - Vec3(0.0f, 0.0f, 0.01f);
    maxOff = std::max(maxOff, glm::length(cam.localPosition() - unshaken));
  }
  EXPECT_GT(maxOff, 0.005f);
  // With the 60 frames above this makes about 3 s, longer than the 2.5 s shake.
  seconds(2.0);
  EXPECT_EQ(shaker->activeShakes(), 0u);
  EXPECT_EQ(cam.localPosition(), rig.spot - Vec3(0.0f, 0.0f, 0.01f));
  EXPECT_EQ(cam.localRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CameraShakerTest, StillCameraReturnsExactlyToItsPose) {
  scene([](Scene& s) {
    Object& cam = s.createObject("Camera");
    // With no rig to rewrite the pose each frame, the shaker has to take off its own offset;
    // otherwise the offsets would build up.
    cam.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    cam.transform().setLocalEulerAngles({10.0f, 20.0f, 0.0f});
    cam.addComponent<CameraShaker>();
  });
  frames(1);
  CameraShaker& shaker = *CameraShaker::instance();
  const Vec3 pos = shaker.transform().localPosition();
  const Quat rot = shaker.transform().localRotation();
  shaker.shakeOnce(2.0f, 10.0f, 0.1f, 0.5f);
  // Half way through a shake lasting 0.6 s in all, so the camera is displaced when the object is
  // switched off.
  seconds(0.3);
  EXPECT_NE(shaker.transform().localPosition(), pos);
  shaker.object().setActive(false);  // switched off mid-shake: it puts the camera back
  EXPECT_EQ(shaker.transform().localPosition(), pos);
  EXPECT_EQ(shaker.transform().localRotation(), rot);
  // A switched-off shaker is no longer offered as the current instance.
  EXPECT_EQ(CameraShaker::instance(), nullptr);
}

}  // namespace
}  // namespace sp
