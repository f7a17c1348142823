// The driving feel's logic: the parking guide's readings round the bay, the engine's sound,
// the crash sound at a hurdle, the count-ups, and the results' account of the run.
#include <gtest/gtest.h>

#include <cmath>

#include "game/common/pref_keys.h"
#include "game/gameplay/CoinCountUp.h"
#include "game/gameplay/DriveHud.h"
#include "game/gameplay/DrivingSounds.h"
#include "game/gameplay/ParkingGuide.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

Vec3 heading(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// A bay at (10, 20, 50) whose arrow points along +z turned by 30 degrees.
TEST(ParkingGuideTest, ReadsDistanceAndAngleRoundTheBay) {
  const Vec3 bay{10.0f, 20.0f, 50.0f};
  const Vec3 arrow = heading(30.0f);
  struct Case {
    Vec3 car;
    float yaw;
    float distance, angle;
    bool shown, aligned, turnRight;
  };
  const Case cases[] = {
      {{10.0f, 20.6f, 50.0f}, 30.0f, 0.0f, 0.0f, true, true, false},     // on the bay, lined up; height ignored
      {{10.0f, 20.6f, 38.0f}, 34.9f, 12.0f, 4.9f, true, true, false},    // inside the rule
      {{10.0f, 20.6f, 38.0f}, 24.9f, 12.0f, 5.1f, true, false, true},   // just outside it
      {{18.4f, 20.6f, 61.2f}, 120.0f, 14.0f, 90.0f, true, false, false}, // near the edge of the range, sideways
      {{10.0f, 20.6f, 34.9f}, 30.0f, 15.1f, 0.0f, false, true, false},   // out of range
      {{10.0f, 20.6f, 52.0f}, 210.0f, 2.0f, 180.0f, true, false, false}, // facing the wrong way
      {{7.0f, 20.6f, 46.0f}, -20.0f, 5.0f, 50.0f, true, false, true},
  };
  for (const Case& c : cases) {
    const GuideReading r = ParkingGuide::read(c.car, heading(c.yaw), bay, arrow);
    const int at = static_cast<int>(&c - cases);
    EXPECT_NEAR(r.distance, c.distance, 1e-3f) << at;
    EXPECT_NEAR(r.angle, c.angle, 0.05f) << at;
    EXPECT_EQ(r.shown, c.shown) << at;
    EXPECT_EQ(r.aligned, c.aligned) << at;
    if (c.angle > 1.0f && c.angle < 179.0f) {
      EXPECT_EQ(r.turnRight, c.turnRight) << at;
    }
  }
}

TEST(ParkingGuideTest, CameraLooksDownOnlyWhenSlowAndNear) {
  EXPECT_EQ(ParkingGuide::overviewFor(20.0f, 5.0f), 0.0f);  // far
  EXPECT_EQ(ParkingGuide::overviewFor(3.0f, 40.0f), 0.0f);  // fast
  EXPECT_EQ(ParkingGuide::overviewFor(3.0f, 0.0f), 1.0f);
  EXPECT_EQ(ParkingGuide::overviewFor(3.0f, -30.0f), 0.0f);  // reversing fast counts as fast
  const float mid = ParkingGuide::overviewFor(8.0f, 10.0f);
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
}

TEST(DrivingSoundsTest, EngineRisesWithSpeedAndThrottle) {
  EXPECT_LT(DrivingSounds::enginePitch(0.0f, 0.0f), DrivingSounds::enginePitch(0.5f, 0.0f));
  EXPECT_LT(DrivingSounds::enginePitch(0.5f, 0.0f), DrivingSounds::enginePitch(0.5f, 1.0f));
  EXPECT_EQ(DrivingSounds::enginePitch(1.0f, 1.0f), DrivingSounds::enginePitch(3.0f, 1.0f));  // capped at top speed
  EXPECT_LT(DrivingSounds::engineVolume(0.0f, 0.0f), DrivingSounds::engineVolume(0.0f, 1.0f));
}

TEST(DriveHudTest, ClockAndCountUp) {
  EXPECT_EQ(DriveHud::clockText(0.0f), "0:00.0");
  EXPECT_EQ(DriveHud::clockText(7.46f), "0:07.4");
  EXPECT_EQ(DriveHud::clockText(62.0f), "1:02.0");
  EXPECT_EQ(DriveHud::clockText(-3.0f), "0:00.0");
  EXPECT_EQ(CoinCountUp::shownAt(0.0f, 300), 0);
  EXPECT_EQ(CoinCountUp::shownAt(CoinCountUp::kSeconds, 300), 300);
  EXPECT_EQ(CoinCountUp::shownAt(99.0f, 300), 300);
  const int half = CoinCountUp::shownAt(CoinCountUp::kSeconds / 2.0f, 300);
  EXPECT_GT(half, 150);  // eases out: past the middle at half time
  EXPECT_LT(half, 300);
}

class DriveGameTest : public GameTest {
 protected:
  std::string text(const char* path) { return engine().activeScene()->find(path)->getComponent<Text>()->text; }
};

// Into the first sliding block of level 1: the crash sounds once, at the hit.
TEST_F(DriveGameTest, HurdleHitPlaysTheCrashOnce) {
  engine().prefs().setInt(keys::Level, 1);
  open("Game Play");
  frames(30);
  VehicleShowroom::instance->SelectVehicle();
  frames(70);
  vehicle::VehicleController& car = *VehicleShowroom::instance->spawnedAt(0);
  const Vec3 block =
      engine().activeScene()->find("World/Levels/Level 1/Hurdles/Hurdle 0/Mover/Body")->transform().position();
  car.transform().setPosition({block.x, 20.6f, block.z - 2.9f});
  AudioSource& crash = *engine().activeScene()->find("HUD/Sounds/Effects/Crash")->getComponent<AudioSource>();
  engine().input().pressKey("Up");
  for (int i = 0; i < 300 && crash.playCount() == 0; ++i) frames(1);
  engine().input().releaseKey("Up");
  EXPECT_EQ(crash.playCount(), 1);
  EXPECT_TRUE(crash.isPlaying());
  seconds(1.5);
  EXPECT_EQ(crash.playCount(), 1);
}

// The results show the run's time, what it earned and the total, counted up to the new total.
TEST_F(DriveGameTest, ResultsShowTimeEarningsAndTotal) {
  PrefStore& p = engine().prefs();
  p.setString(keys::GameOver, "LevelComplete");
  p.setInt(keys::Level, 1);
  p.setInt(keys::Earning, 300);
  p.setInt(keys::TotalEarning, 500);
  p.setInt(keys::RunTime, 42066);
  open("Game Over");
  frames(1);
  EXPECT_EQ(text("Canvas/LevelComplete/Body/Time"), "TIME 0:42.0");
  EXPECT_EQ(text("Canvas/LevelComplete/Body/Reward/Amount"), "+300");
  const int early = std::stoi(text("Canvas/LevelComplete/Body/Total/Amount"));
  EXPECT_GE(early, 500);
  EXPECT_LT(early, 800);
  seconds(2.0);
  EXPECT_EQ(text("Canvas/LevelComplete/Body/Total/Amount"), "800");

  p.setString(keys::GameOver, "Crash");
  p.setInt(keys::Earning, 0);
  p.setInt(keys::RunTime, 9500);
  open("Game Over");
  frames(2);
  EXPECT_EQ(text("Canvas/Crash/Body/Time"), "TIME 0:09.5");
}

}  // namespace
}  // namespace sp::test
