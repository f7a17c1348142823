/*
 * Plays the driving scene from start to finish, once through the automation driver and twice
 * inside the test process. The scripted part launches the game two times on one data directory, so
 * what the first launch stores is what the second one reads. The in-process tests set the level
 * pref, load the scene, take over the showroom's vehicle and then steer it until the scene changes
 * to "Game Over". From there they read the outcome from prefs, which carry the result across the
 * scene change. Time advances by explicit frames, 60 to the second, so the loop limits are bounds
 * on game time.
 */
#include "game/common/pref_keys.h"
#include "game/flow/LoadingManager.h"
#include "game/gameplay/UIManager.h"
#include "game/garage/VehicleShowroom.h"
#include "levels/level_file.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

// Menu -> level selection -> Game Play: buy the second vehicle, drive, restart from the pause
// menu, leave through the exit dialog; a second launch still owns the vehicle and starts on it.
TEST(RoadScenario, BuyDriveRestartAndLeaveKeepOwnershipAcrossLaunches) {
  TempDir data;
  // The steps run in order and each leans on the state left before it. Drive is hidden while the
  // second vehicle is unowned; buying it takes 600 coins, 2000 down to 1400, and makes Drive
  // usable. A scene change here passes through a loading panel, so a wait and a tap on Continue
  // come before the new scene is checked. Pausing drops the time scale to 0.001, and the check for
  // 1.0 after the restart shows that the slowdown does not leak into the new run.
  const GameRun first = runGame(script({
      R"({"set": {"TotalEarning": 2000}})",
      R"({"wait": 4})",
      R"({"call": "MainMenuScript.Play"})",
      R"({"wait": 1})",
      R"({"tap": "Canvas/Loading/Continue"})",
      R"({"frames": 3})",
      R"({"call": "LevelSelection.PlayGame"})",
      R"({"wait": 1})",
      R"({"tap": "Canvas/Loading/Continue"})",
      R"({"frames": 3})",
      R"({"expect": {"scene": "Game Play"}})",
      R"({"expect": {"pref": "Earning", "is": 300}})",
      R"({"expect": {"text": "HUD/LevelCard/Name", "is": "First Drive"}})",
      R"({"expect": {"text": "HUD/Coins/Amount", "is": "2000"}})",
      R"({"tap": "HUD/Showroom/Next"})",
      R"({"frames": 2})",
      R"({"expect": {"active": "HUD/Showroom/Drive", "is": false}})",
      R"({"tap": "HUD/Showroom/Buy"})",
      R"({"frames": 2})",
      R"({"expect": {"pref": "Vehicle2", "is": 1}})",
      R"({"expect": {"text": "HUD/Coins/Amount", "is": "1400"}})",
      R"({"tap": "HUD/Showroom/Drive"})",
      R"({"frames": 2})",
      R"({"expect": {"active": "HUD/Controls"}})",
      R"({"expect": {"active": "HUD/Showroom", "is": false}})",
      R"({"tap": "HUD/Pause"})",
      R"({"expect": {"timescale": 0.001}})",
      R"({"tap": "HUD/PauseMenu/Body/Restart"})",
      R"({"wait": 1})",
      R"({"tap": "HUD/Loading/Continue"})",
      R"({"frames": 3})",
      R"({"expect": {"scene": "Game Play"}})",
      R"({"expect": {"pref": "GamePlayReward", "is": 1}})",
      R"({"expect": {"timescale": 1.0}})",
      R"({"key": "Escape"})",
      R"({"frames": 1})",
      R"({"expect": {"active": "HUD/Exit"}})",
      R"({"tap": "HUD/Exit/Body/Buttons/Leave"})",
      R"({"wait": 1})",
      R"({"tap": "HUD/Loading/Continue"})",
      R"({"frames": 3})",
      R"({"expect": {"scene": "Main Menu"}})",
  }), data.path());
  // Stops here on failure, because the second launch checks prefs that only a complete first run
  // leaves behind.
  ASSERT_EQ(first.status, 0) << first.err;

  // Same data directory, but started straight in "Game Play". TotalEarning is not set this time,
  // so 1400 can only come from the purchase in the first launch.
  const GameRun second = runGame(script({
      R"({"set": {"Level": 1}})",
      R"({"frames": 30})",
      R"({"expect": {"pref": "TotalEarning", "is": 1400}})",
      // The showroom starts on the vehicle driven last, bought and ready.
      R"({"expect": {"text": "HUD/Showroom/Card/Name", "is": "Hatchback"}})",
      R"({"expect": {"active": "HUD/Showroom/Drive"}})",
      R"({"expect": {"active": "HUD/Showroom/Buy", "is": false}})",
  }), data.path(), {"--scene", "Game Play"});
  EXPECT_EQ(second.status, 0) << second.err;
}

class RoadTest : public GameTest {
 protected:
  // Returns the vehicle under the player's control. The level pref has to be set before the scene
  // opens, and SelectVehicle has to run before the vehicle takes input. Index 0 is the driven
  // vehicle only while the showroom opens on its first one. The reference is good until the scene
  // changes.
  vehicle::VehicleController& drive(int level) {
    engine().prefs().setInt(keys::Level, level);
    open("Game Play");
    frames(30);
    VehicleShowroom::instance->SelectVehicle();
    // 70 frames are about 1.17 s, a little past the start delay, so throttle given by the caller
    // takes effect at once.
    frames(70);  // the engine starts after a second
    return *VehicleShowroom::instance->spawnedAt(0);
  }
  std::string sceneName() { return engine().activeScene()->name(); }
  int pref(const char* key) { return engine().prefs().getInt(key); }
};

TEST_F(RoadTest, ParkingOnLevelOnePaysUnlocksAndOffersTheNextLevel) {
  engine().prefs().setInt(keys::UnlockedLevel, 1);
  vehicle::VehicleController& car = drive(1);
  // Onto the last deck, lined up with the bay 10 m short of it, then in at walking pace and
  // stop on it.
  const levels::Parking bay = levels::loadLevel(levels::levelFile(1)).parking;
  // The bay stores only a yaw, so its direction is found by rotating the forward vector; with yaw
  // 0 it is kForward itself. The same vector places the car and measures the distance left.
  const Quat facing = quatFromEuler({0.0f, bay.yaw, 0.0f});
  const Vec3 ahead = facing * kForward;
  car.transform().setPosition(bay.position - ahead * 10.0f + Vec3{0.0f, 0.6f, 0.0f});
  car.transform().setRotation(facing);
  // Half a second to settle from the 0.6 m lift before any throttle is applied.
  frames(30);
  vehicle::VehicleInputs in;
  in.throttle = 0.3f;
  vehicle::PlayerControls::setAutopilot(in);
  // The scene name is tested before the body runs, because the car belongs to "Game Play" and must
  // not be touched once that scene is gone. 900 frames give the manoeuvre 15 s at most.
  for (int i = 0; i < 900 && sceneName() == "Game Play"; ++i) {
    // Signed distance along the bay's direction: about -10 at the start, rising towards 0 at the
    // bay. Above -0.7 the inputs are replaced as a whole, so the throttle is cleared as the brake
    // goes on.
    if (glm::dot(car.transform().position() - bay.position, ahead) > -0.7f) {
      in = {};
      in.brake = 1.0f;
      vehicle::PlayerControls::setAutopilot(in);
    }
    frames(1);
  }
  ASSERT_EQ(sceneName(), "Game Over");
  frames(1);
  EXPECT_EQ(engine().prefs().getString(keys::GameOver), "LevelComplete");
  // The reward for level 1, the same 300 that the scripted run sees in the "Earning" pref.
  EXPECT_EQ(pref(keys::TotalEarning), 300);
  EXPECT_EQ(pref(keys::UnlockedLevel), 2);
}

TEST_F(RoadTest, DrivingIntoTheFirstHurdleCrashesAndRestartPlaysAgain) {
  vehicle::VehicleController& car = drive(1);
  // Right up against the first sliding block, nose first.
  const Vec3 block = engine().activeScene()->find("World/Levels/Level 1/Hurdles/Hurdle 0/Mover/Body")->transform().position();
  // The block slides, so its position is read just before the car is placed 2.9 m short of it.
  car.transform().setPosition({block.x, 20.6f, block.z - 2.9f});
  engine().input().pressKey("Up");
  // Up to 10 s of held throttle. The key is released afterwards so that it is not still down when
  // the level is played again.
  for (int i = 0; i < 600 && sceneName() == "Game Play"; ++i) frames(1);
  engine().input().releaseKey("Up");
  ASSERT_EQ(sceneName(), "Game Over");
  frames(1);
  EXPECT_EQ(engine().prefs().getString(keys::GameOver), "Crash");
  EXPECT_EQ(pref(keys::TotalEarning), 0);
  EXPECT_TRUE(engine().activeScene()->find("Canvas/Crash")->activeSelf());
  engine().activeScene()->find("Canvas/Crash/Body/Restart")->getComponent<Button>()->click();
  frames(5);
  // Stands in for the tap on Continue: the scene is switched directly once the loading panel has
  // had its frames.
  LoadingManager::instance->SwitchScene();
  frames(2);
  EXPECT_EQ(sceneName(), "Game Play");
  EXPECT_EQ(pref(keys::Earning), 300);
}

}  // namespace
}  // namespace sp::test
