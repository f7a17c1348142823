/*
 * Covers reading a level from JSON: the authored files, the defaults for omitted fields, and the
 * messages for bad input. loadLevel() takes a path and parseLevel() the text itself; either
 * reports a mistake by throwing LevelFormatError, and loadLevel() puts the file's name in front of
 * the message. The tests for bad input therefore make the call inside a try block, fail if it
 * returns, and compare the caught text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "levels/level_file.h"

namespace levels {
namespace {

TEST(LevelFile, AuthoredLevelsOneAndTwoRead) {
  const Level one = loadLevel(levelFile(1));
  EXPECT_EQ(one.name, "First Drive");
  EXPECT_FALSE(one.pieces.empty());
  // ASSERT rather than EXPECT: the lines below index both hurdles, which must not happen on a
  // shorter list.
  ASSERT_EQ(one.hurdles.size(), 2u);
  EXPECT_EQ(one.hurdles[0].motion.kind, MotionKind::HorizontalMovement);
  EXPECT_EQ(one.hurdles[0].motion.ease, sp::tween::Ease::InOutSine);
  EXPECT_TRUE(one.hurdles[1].startZone.has_value());
  EXPECT_FALSE(one.waypoints.empty());

  const Level two = loadLevel(levelFile(2));
  EXPECT_EQ(two.parking.yaw, 90.0f);
  EXPECT_TRUE(std::any_of(two.pieces.begin(), two.pieces.end(), [](const Piece& p) { return p.shape == Shape::Wedge; }));
  EXPECT_EQ(two.releaseZones.size(), 1u);
  EXPECT_EQ(two.landingZones.size(), 1u);
  EXPECT_EQ(two.hurdles[1].motion.kind, MotionKind::VerticalMovement);
}

TEST(LevelFile, EveryAuthoredLevelReads) {
  for (int n = 1; n <= kLevelCount; ++n) {
    if (!std::filesystem::exists(levelFile(n))) continue;  // not authored yet: the builder says so
    // A file that doesn't parse is reported by its own error text and the loop goes on, so one run
    // can report several levels.
    try {
      const Level l = loadLevel(levelFile(n));
      EXPECT_FALSE(l.pieces.empty()) << n;
      EXPECT_FALSE(l.waypoints.empty()) << n;
    } catch (const LevelFormatError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(LevelFile, DefaultsFillWhatALevelLeavesOut) {
  // Omits what the checks below expect to be filled in: the spawn's yaw, the parking size, the
  // piece's shape and rotation, and the hurdle's time, delay, ease and deadly flag.
  const Level l = parseLevel(R"({"format": 1, "name": "Bare", "spawn": {"position": [0, 20, 0]},
                                 "parking": {"position": [0, 20, 30]},
                                 "pieces": [{"position": [0, 19.5, 10], "size": [8, 1, 40]}],
                                 "hurdles": [{"pivot": [0, 20, 10], "size": [1, 1, 1],
                                              "motion": {"kind": "VerticalRotation", "axis": "y", "value": 2}}]})");
  EXPECT_EQ(l.spawn.yaw, 0.0f);
  EXPECT_EQ(l.parking.size, sp::Vec2(3.4f, 6.0f));
  EXPECT_EQ(l.pieces[0].shape, Shape::Box);
  EXPECT_EQ(l.pieces[0].volume.rotation, sp::Vec3(0.0f));
  const Motion& m = l.hurdles[0].motion;
  EXPECT_EQ(m.time, 1.0f);
  EXPECT_EQ(m.delay, 0.0f);
  EXPECT_EQ(m.ease, sp::tween::Ease::Linear);
  EXPECT_TRUE(l.hurdles[0].deadly);
}

TEST(LevelFile, MistakesNameTheirField) {
  // Left without its closing brace, so a case can append one more field and then close the object.
  // What it holds is valid by itself, so the error comes from the added field.
  const std::string head = R"({"format": 1, "name": "X", "spawn": {"position": [0, 20, 0]}, "parking": {"position": [0, 20, 9]})";
  // Wraps a motion in an otherwise valid hurdle; `extra` lands after the motion but still inside
  // the hurdle, where the startZone case needs it.
  auto hurdle = [&](const std::string& motion, const std::string& extra = "") {
    return head + R"(, "hurdles": [{"pivot": [0, 0, 0], "size": [1, 1, 1], "motion": )" + motion + extra + "}]}";
  };
  struct Case {
    std::string json;
    std::string message;
  };
  // Each message is a fragment whose path shows the place of the mistake: list entries by index
  // from 0, nested fields after a dot. Of the extreme numbers, 1e400 overflows a double and is
  // refused by the JSON library, 1e39 fits a double but not a float (about 3.4e38) and fails the
  // field's own range, and a time of 1e-12 is above 0 but under the 0.01 minimum.
  const Case cases[] = {
      {"{oops", "not valid JSON"},
      {R"({"format": 2, "name": "X"})", "format: this build reads format 1"},
      {R"({"format": 1, "spawn": {"position": [0, 0, 0]}})", "name: missing"},
      {head + R"(, "pices": []})", "pices: unknown field"},
      {head + R"(, "pieces": [{"position": [0, 0, 0], "size": [1, 0, 1]}]})", "pieces[0].size: every size must be above 0"},
      {head + R"(, "pieces": [{"position": [0, 0], "size": [1, 1, 1]}]})", "pieces[0].position: expected an array of 3 numbers"},
      {head + R"(, "pieces": [{"shape": "cone", "position": [0, 0, 0], "size": [1, 1, 1]}]})", "pieces[0].shape: expected"},
      {head + R"(, "pieces": [{"position": [0, 0, 0], "size": [1, 1, 1], "color": "red"}]})", "pieces[0].color: expected a colour"},
      {head + R"(, "pieces": [{"position": [0, 0, 0], "size": [1, 1, 1], "spin": {"speed": 1, "axes": "y"}}]})", "pieces[0].spin: unknown field"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "w", "value": 1})"), "hurdles[0].motion.axis: expected \"x\", \"y\" or \"z\""},
      {hurdle(R"({"kind": "Slide", "axis": "x", "value": 1})"), "hurdles[0].motion.kind: expected"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "x", "value": 1, "ease": "wobbly"})"), "hurdles[0].motion.ease: unknown easing curve"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "x", "value": 1, "time": 0})"), "hurdles[0].motion.time: expected a number from 0.01 to 3600"},
      // Numbers beyond a double, beyond a float, or beyond any course.
      {head + R"(, "pieces": [{"position": [0, 0, 0], "size": [1, 1e400, 1]}]})", "pieces[0].size[1]: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {head + R"(, "pieces": [{"position": [0, 1e39, 0], "size": [1, 1, 1]}]})", "pieces[0].position: expected an array of 3 numbers from -100000 to 100000"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "x", "value": 1e10})"), "hurdles[0].motion.value: expected a number from -100000 to 100000"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "x", "value": 1, "time": 1e-12})"), "hurdles[0].motion.time: expected a number from 0.01"},
      {head + R"(, "waypoints": [{"position": [0, 0, 0], "speed": 1e39}]})", "waypoints[0].speed: expected a number from"},
      {R"({"format": 1, "name": "X", "spawn": {"position": [0, 0, 0], "yaw": -1e400}})", "spawn.yaw: [json.exception.out_of_range.406] number overflow"},
      {hurdle(R"({"kind": "HorizontalMovement", "axis": "x", "value": 1, "delay": -1})"), "hurdles[0].motion.delay: expected a number of 0 or more"},
      {hurdle(R"({"kind": "HorizontalRotation", "axis": "y", "value": 90})", R"(, "startZone": {"position": [0, 0, 0], "size": [1, 1, 1]})"),
       "hurdles[0].startZone: only a HorizontalMovement or VerticalMovement hurdle"},
      {head + R"(, "decorations": [{"position": [0, 0, 0], "size": [1, 1, 1], "spin": {"speed": 5, "axes": "yq"}}]})", "decorations[0].spin.axes: expected letters"},
      {head + R"(, "waypoints": [{"position": [0, 0, 0], "speed": -3}]})", "waypoints[0].speed: expected a number above 0"},
  };
  for (const Case& c : cases) {
    try {
      parseLevel(c.json);
      // Reached only when the bad text was accepted. ADD_FAILURE doesn't leave the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const LevelFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(LevelFile, AFileWithANumberTooLargeNamesItselfAndTheField) {
  const auto file = std::filesystem::temp_directory_path() / "skypark-level-overflow.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadLevel() opens it.
  std::ofstream(file) << R"({"format": 1, "name": "X", "spawn": {"position": [0, 1e400, 0]}})";
  try {
    loadLevel(file);
    FAIL();
  } catch (const LevelFormatError& e) {
    // Compared whole, unlike the fragments in the table above: file name, kind of error, the
    // field's path, then the JSON library's own text.
    EXPECT_EQ(std::string(e.what()), file.string() + ": not valid JSON: spawn.position[1]: [json.exception.out_of_range.406] number overflow parsing '1e400'");
  }
  std::filesystem::remove(file);
}

TEST(LevelFile, AMissingFileNamesItself) {
  try {
    loadLevel("/nonexistent/level99.json");
    FAIL();
  } catch (const LevelFormatError& e) {
    // With no file there is no field to name, so the path and the reason are the whole message.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/level99.json: cannot be read");
  }
}

}  // namespace
}  // namespace levels
