// Level 1 driven as a player would, through the real binary: by keyboard and by mouse presses
// on the on-screen pedals, on a desktop and as a phone; the engine's hum follows the speed;
// the settings switch the sounds; the autopilot's run shows the guide and ends with the time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "support/run_game.h"

namespace sp::test {
namespace {

using nlohmann::json;

std::string script(std::initializer_list<std::string> lines) {
  std::ostringstream out;
  for (const std::string& l : lines) out << l << "\n";
  return out.str();
}

// The printed objects with that key, in order.
std::vector<json> printed(const GameRun& run, const char* key) {
  std::vector<json> out;
  for (const std::string& l : run.lines()) {
    json j = json::parse(l, nullptr, false);
    if (j.is_object() && j.contains(key)) out.push_back(j[key]);
  }
  return out;
}

const json* sound(const json& sounds, const std::string& clip) {
  for (const json& s : sounds)
    if (s["clip"].get<std::string>().find(clip) != std::string::npos) return &s;
  return nullptr;
}

const std::vector<std::vector<std::string>> kPlatforms{{}, {"--platform", "android"}};
const std::vector<std::string> kStart{R"({"frames": 5})", R"({"tap": "HUD/Showroom/Drive"})", R"({"wait": 1.5})"};

std::string drive(std::initializer_list<std::string> lines) {
  std::vector<std::string> all = kStart;
  all.insert(all.end(), lines);
  std::ostringstream out;
  for (const std::string& l : all) out << l << "\n";
  return out.str();
}

TEST(DriveScenario, KeyboardDrivesLevelOneAndTheEngineRisesWithSpeed) {
  for (const auto& platform : kPlatforms) {
    TempDir data;
    std::vector<std::string> args{"--scene", "Game Play"};
    args.insert(args.end(), platform.begin(), platform.end());
    const GameRun run = runGame(drive({
        R"({"expect": {"active": "HUD/Drive/Legend"}})",
        R"({"expect": {"active": "HUD/Drive/Goal"}})",
        R"({"print": "hud"})",
        R"({"keydown": "Up"})",
        R"({"wait": 1.0})",
        R"({"print": "hud"})",
        R"({"print": "sounds"})",
        R"({"wait": 1.5})",
        R"({"print": "hud"})",
        R"({"print": "sounds"})",
        R"({"expect": {"active": "HUD/Drive/Legend", "is": false}})",
        R"({"expect": {"active": "HUD/Drive/Goal", "is": false}})",
        R"({"keyup": "Up"})",
        R"({"keydown": "Down"})",
        R"({"wait": 0.3})",
        R"({"print": "sounds"})",
        R"({"wait": 1.5})",
        R"({"keyup": "Down"})",
        R"({"print": "hud"})",
    }), data.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> hud = printed(run, "hud");
    const std::vector<json> sounds = printed(run, "sounds");
    ASSERT_EQ(hud.size(), 4u);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_LT(hud[0]["kmh"].get<float>(), 1.0f);
    EXPECT_EQ(hud[0]["time"].get<float>(), 0.0f);  // the clock waits for the first move
    EXPECT_GT(hud[1]["kmh"].get<float>(), 8.0f);
    EXPECT_GT(hud[2]["kmh"].get<float>(), hud[1]["kmh"].get<float>() + 5.0f);
    EXPECT_GT(hud[2]["progress"].get<float>(), hud[1]["progress"].get<float>());
    EXPECT_GT(hud[2]["time"].get<float>(), 2.0f);  // from the first move, a moment after the key
    EXPECT_LE(hud[2]["time"].get<float>(), 2.5f);
    EXPECT_LT(hud[3]["kmh"].get<float>(), hud[2]["kmh"].get<float>() - 10.0f);  // Down brakes
    const json* slow = sound(sounds[0], "engine");
    const json* fast = sound(sounds[1], "engine");
    ASSERT_TRUE(slow && fast) << sounds[0] << sounds[1];
    EXPECT_GT((*fast)["pitch"].get<float>(), (*slow)["pitch"].get<float>() + 0.1f);
    EXPECT_TRUE(sound(sounds[1], "drive_music"));
    EXPECT_TRUE(sound(sounds[2], "squeal")) << sounds[2];  // braking hard from speed
  }
}

TEST(DriveScenario, MousePressesOnThePedalsDriveLevelOne) {
  for (const auto& platform : kPlatforms) {
    TempDir data;
    std::vector<std::string> args{"--scene", "Game Play"};
    args.insert(args.end(), platform.begin(), platform.end());
    const GameRun run = runGame(drive({
        R"({"mousedown": "HUD/Controls/Pedals/Gas"})",
        R"({"wait": 2.0})",
        R"({"print": "hud"})",
        R"({"mouseup": true})",
        R"({"frames": 1})",
        R"({"mousedown": "HUD/Controls/Pedals/Brake"})",
        R"({"wait": 1.0})",
        R"({"print": "hud"})",
        R"({"mouseup": true})",
    }), data.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> hud = printed(run, "hud");
    ASSERT_EQ(hud.size(), 2u);
    EXPECT_GT(hud[0]["kmh"].get<float>(), 15.0f) << platform.size();
    EXPECT_LT(hud[1]["kmh"].get<float>(), 5.0f) << platform.size();
  }
}

// Tilt chosen on a phone with no accelerometer: the pedals still drive and the keys steer, as
// on a desktop trying the scheme; the car is driven with exactly what was asked.
TEST(DriveScenario, TiltWithoutAnAccelerometerLeavesTheSteeringToTheKeys) {
  TempDir data;
  ASSERT_EQ(runGame(script({R"({"set": {"Controls": 3}})"}), data.path()).status, 0);
  const GameRun run = runGame(drive({
      R"({"expect": {"active": "HUD/Controls/Arrows", "is": false}})",
      R"({"print": "controls"})",
      R"({"mousedown": "HUD/Controls/Pedals/Gas"})",
      R"({"keydown": "Left"})",
      R"({"wait": 0.5})",
      R"({"print": "controls"})",
      R"({"print": "hud"})",
  }), data.path(), {"--scene", "Game Play", "--platform", "android"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<json> controls = printed(run, "controls");
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0], json({{"throttle", 0.0}, {"brake", 0.0}, {"steer", 0.0}, {"handbrake", false}}));
  EXPECT_EQ(controls[1]["throttle"].get<float>(), 1.0f) << controls[1];
  EXPECT_EQ(controls[1]["steer"].get<float>(), -1.0f) << controls[1];
  EXPECT_GT(printed(run, "hud").at(0)["kmh"].get<float>(), 3.0f);
}

// "Sound" off silences the drive's sounds, "Music" off the level's music, each alone.
TEST(DriveScenario, SoundAndMusicSettingsSwitchTheirSources) {
  struct Case {
    int sound, music;
    bool engine, musicPlays;
  };
  for (const Case& c : {Case{1, 0, false, true}, Case{0, 1, true, false}}) {
    TempDir data;
    const GameRun set = runGame(script({R"({"set": {"Sound": )" + std::to_string(c.sound) + R"(, "Music": )" +
                                        std::to_string(c.music) + "}}"}),
                                data.path());
    ASSERT_EQ(set.status, 0) << set.err;
    const GameRun run = runGame(drive({R"({"keydown": "Up"})", R"({"wait": 1.0})", R"({"print": "sounds"})"}),
                                data.path(), {"--scene", "Game Play"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> sounds = printed(run, "sounds");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sound(sounds[0], "engine") != nullptr, c.engine) << sounds[0];
    EXPECT_EQ(sound(sounds[0], "drive_music") != nullptr, c.musicPlays) << sounds[0];
  }
}

// Switched off in the pause menu's settings, the engine falls silent as the run goes on;
// switched on again, it comes back.
TEST(DriveScenario, PauseMenuSettingsApplyToTheRunOnClosing) {
  TempDir data;
  const GameRun run = runGame(drive({
      R"({"keydown": "Up"})",
      R"({"wait": 1.0})",
      R"({"tap": "HUD/Pause"})",
      R"({"tap": "HUD/PauseMenu/Body/Settings"})",
      R"({"frames": 2})",
      R"({"tap": "HUD/Settings/Body/Sound/Off"})",
      R"({"tap": "HUD/Settings/Body/Ok"})",
      R"({"tap": "HUD/PauseMenu/Body/Resume"})",
      R"({"wait": 0.5})",
      R"({"print": "sounds"})",
      R"({"tap": "HUD/Pause"})",
      R"({"tap": "HUD/PauseMenu/Body/Settings"})",
      R"({"frames": 2})",
      R"({"tap": "HUD/Settings/Body/Sound/On"})",
      R"({"tap": "HUD/Settings/Body/Ok"})",
      R"({"tap": "HUD/PauseMenu/Body/Resume"})",
      R"({"wait": 0.5})",
      R"({"print": "sounds"})",
  }), data.path(), {"--scene", "Game Play"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<json> sounds = printed(run, "sounds");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_FALSE(sound(sounds[0], "engine")) << sounds[0];
  EXPECT_TRUE(sound(sounds[0], "drive_music")) << sounds[0];
  EXPECT_TRUE(sound(sounds[1], "engine")) << sounds[1];
}

// The autopilot parks on level 1: the guide shows near the bay and turns green lined up, the
// jingle plays as the marker fills, and the results carry the run's time.
TEST(DriveScenario, GuideJingleAndResultsTimeOnAParkedRun) {
  TempDir data;
  const GameRun run = runGame(drive({
      R"({"autopilot": true})",
      R"({"until": {"active": "HUD/Drive/Guide"}, "timeout": 120})",
      R"({"print": "hud"})",
      R"({"until": {"active": "HUD/ParkingMarker"}, "timeout": 60})",
      R"({"print": "hud"})",
      R"({"wait": 1.8})",
      R"({"print": "sounds"})",
      R"({"until": {"scene": "Game Over"}, "timeout": 30})",
      R"({"print": "prefs"})",
  }), data.path(), {"--scene", "Game Play"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<json> hud = printed(run, "hud");
  ASSERT_EQ(hud.size(), 2u);
  ASSERT_TRUE(hud[0]["guide"].is_object()) << hud[0];
  EXPECT_LE(hud[0]["guide"]["distance"].get<float>(), 15.0f);
  EXPECT_GT(hud[0]["progress"].get<float>(), 0.8f);
  EXPECT_TRUE(hud[1]["guide"]["aligned"].get<bool>()) << hud[1];
  EXPECT_LT(hud[1]["guide"]["distance"].get<float>(), 3.0f);
  EXPECT_TRUE(sound(printed(run, "sounds").at(0), "jingle")) << printed(run, "sounds").at(0);
  const json prefs = printed(run, "prefs").at(0);
  const int ms = prefs["RunTime"]["value"].get<int>();
  EXPECT_GT(ms, 20000);
  EXPECT_NEAR(ms / 1000.0f, hud[1]["time"].get<float>(), 3.0f);
}

}  // namespace
}  // namespace sp::test
