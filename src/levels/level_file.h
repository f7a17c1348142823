#pragma once
// A level as authored in assets/levels/levelNN.json (docs/levels.md describes the format):
// course pieces, hurdles with their motion and start zones, death zones, stunt zones, the
// parking spot, the spawn pose, texts and the autopilot's waypoints. Plain data; the level
// builder turns it into scene objects.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/easing.h"
#include "platform/tween/tweens.h"

namespace levels {

inline constexpr int kLevelCount = 15;
inline constexpr int kFormatVersion = 1;

// Rotations are Euler angles in degrees (pitch about x, yaw about y, roll about z).
struct Volume {
  sp::Vec3 position{0.0f};
  sp::Vec3 rotation{0.0f};
  sp::Vec3 size{1.0f};
};

enum class Shape { Box, Wedge };

struct Piece {
  Shape shape = Shape::Box;
  Volume volume;
  sp::Color color;
};

// The four motion components, by their names in the file.
enum class MotionKind { HorizontalMovement, HorizontalRotation, VerticalMovement, VerticalRotation };

struct Motion {
  MotionKind kind = MotionKind::HorizontalMovement;
  sp::tween::Axis axis = sp::tween::Axis::X;
  float value = 0.0f;  // target of the driven local coordinate (degrees for a rotation)
  float time = 1.0f;   // seconds per leg
  float delay = 0.0f;  // seconds before every leg
  sp::tween::Ease ease = sp::tween::Ease::Linear;
};

// A moving hurdle: a pivot at `pivot` whose moving child carries a box of `size` at `offset`
// from the pivot. The motion drives the moving child's local position or rotation.
struct Hurdle {
  sp::Vec3 pivot{0.0f};
  sp::Vec3 rotation{0.0f};
  sp::Vec3 offset{0.0f};
  sp::Vec3 size{1.0f};
  sp::Color color;
  Motion motion;
  bool deadly = true;                // carries the hit component
  std::optional<Volume> startZone;   // the hurdle waits for the player to enter this zone
};

struct LandingZone {
  Volume volume;
  bool gripOnly = false;  // restores the tyre grip only, leaves the constraints alone
};

struct Spin {
  float speed = 0.0f;  // degrees per second
  bool x = false, y = false, z = false;
};

struct Decoration {
  Piece piece;
  bool solid = false;
  std::optional<Spin> spin;
};

struct Parking {
  sp::Vec3 position{0.0f};  // centre of the painted bay, on the road surface
  float yaw = 0.0f;         // the way the vehicle must face
  sp::Vec2 size{3.4f, 6.0f};  // width (x) and length (z) of the bay
  sp::Color marking = sp::Color::rgb(0xffd23f);
};

struct Spawn {
  sp::Vec3 position{0.0f};
  float yaw = 0.0f;
};

struct Waypoint {
  sp::Vec3 position{0.0f};
  float speed = 30.0f;  // km/h to hold towards this point
  float pause = 0.0f;   // seconds to stand still on arrival
};

struct Level {
  std::string name;
  std::string intro;
  sp::Color sky = sp::Color::rgb(0x6fa8dc);
  Spawn spawn;
  Parking parking;
  std::vector<Piece> pieces;
  std::vector<Hurdle> hurdles;
  std::vector<Volume> deathZones;
  std::vector<Volume> startZones;  // zones that only announce themselves
  std::vector<Volume> releaseZones;
  std::vector<LandingZone> landingZones;
  std::vector<Decoration> decorations;
  std::vector<Waypoint> waypoints;
};

// The message names the field at fault: "hurdles[2].motion.axis: expected "x", "y" or "z"".
class LevelFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Level parseLevel(std::string_view json);
// Throws LevelFormatError naming the file (and the field) when it cannot be read or parsed.
Level loadLevel(const std::filesystem::path& file);
// assets/levels/levelNN.json of this build, for level numbers 1 to kLevelCount.
std::filesystem::path levelFile(int number);

std::string_view motionKindName(MotionKind kind);

}  // namespace levels
