#pragma once
// A vehicle template: price, handling and look, read from assets/vehicles.json.
//
// Vehicle-local axes follow the game: +X right, +Y up, +Z forward. The origin is on the ground
// below the middle of the car; wheel positions are wheel centres with the suspension at rest.
#include <array>
#include <optional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sp::vehicle {

struct VehicleBox {
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  Color color;
  bool emissive = false;  // lights (and details marked "glow") glow
};

// How the generated model shapes the body and cabin boxes (vehicle_model.h). Lengths in metres.
struct VehicleShape {
  float noseRound = 0.28f;   // corners of the nose rounded off, seen from above
  float tailRound = 0.22f;
  float hoodDrop = 0.08f;    // the top falls this much towards the very front ...
  float tailDrop = 0.05f;    // ... and the very back
  float edge = 0.12f;        // radius of the body's rounded edges
  float windscreen = 0.4f;   // share of the cabin's length the windscreen leans over
  float rearWindow = 0.3f;   // ... and the rear window
  float tumblehome = 0.86f;  // roof width over the cabin's width at its foot
  float glassFrom = 0.0f;    // share of the cabin's height below its windows
  bool windows = true;       // false: an open frame of posts (a buggy's roll cage)
  bool mirrors = true;
};

// How the paint shines: a clear coat, metal flakes (reflections in the paint's colour), or flat.
enum class PaintFinish { Gloss, Metallic, Matte };

struct VehicleLook {
  VehicleBox body;
  VehicleBox cabin;
  std::vector<VehicleBox> bumpers;
  std::vector<VehicleBox> lights;
  std::vector<VehicleBox> details;  // spoilers, roof bars, light bars, ...
  Color wheelColor = Color::rgb(0x1a1a1a);
  PaintFinish finish = PaintFinish::Gloss;
  std::optional<Color> roofColor;  // two-tone: the roof and pillars in a second paint
  VehicleShape shape;
};

enum class DriveType { Front, Rear, All };

// Wheel order used everywhere in the vehicle package.
enum WheelIndex : int { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

struct VehicleTemplate {
  std::string name;
  int price = 0;                // coins
  float mass = 1200.0f;         // kg
  float engineForce = 6000.0f;  // N at the driven wheels, all together
  float brakeForce = 10000.0f;  // N, all wheels together
  float topSpeed = 90.0f;       // km/h
  float reverseSpeed = 25.0f;   // km/h
  float maxSteerAngle = 35.0f;  // degrees at standstill
  float steeringSpeed = 150.0f; // degrees per second
  DriveType drive = DriveType::Rear;
  Vec3 centerOfMass{0.0f, 0.4f, 0.0f};
  float antiRoll = 25000.0f;    // N per metre of left-right compression difference, per axle

  struct Suspension {
    float stiffness = 45.0f;    // spring rate per kg of vehicle (Bullet's convention)
    float damping = 4.5f;       // on extension, per kg
    float compression = 3.0f;   // damping on compression, per kg
    float restLength = 0.4f;    // m
    float travel = 0.3f;        // m, the most the spring compresses
  } suspension;

  struct Wheel {
    float radius = 0.35f;
    float width = 0.25f;
    float frictionSlip = 1.6f;
    float rollInfluence = 0.1f;  // 0 keeps sideways forces from rolling the body at all
  } wheel;

  std::array<Vec3, 4> wheelPositions{};  // WheelIndex order
  VehicleLook look;
};

class VehicleTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the {"vehicles": [...]} document. Throws VehicleTemplateError naming the vehicle and
// the field at fault.
std::vector<VehicleTemplate> parseVehicleTemplates(std::string_view json);
std::vector<VehicleTemplate> loadVehicleTemplates(const std::filesystem::path& file);
// assets/vehicles.json of this build.
std::filesystem::path defaultVehiclesFile();

}  // namespace sp::vehicle
