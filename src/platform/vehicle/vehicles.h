#pragma once
// The vehicle package's entry points: spawning a vehicle from its template and the registry
// of the player's vehicle (the current engine's).
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp {
class Object;
}

namespace sp::vehicle {

class VehicleController;

struct SpawnOptions {
  bool registerAsPlayer = false;
  bool canControl = false;
  bool engineRunning = false;
  std::string rootTag = "Untagged";      // the object with the rigid body (collisions report it)
  std::string colliderTag = "Untagged";  // the cabin collider's object (it enters triggers)
  Object* parent = nullptr;
  // Runs on the fresh root before the package adds its parts, so what it creates comes first
  // among the root's children.
  std::function<void(Object& root)> firstChildren;
  bool headlights = false;  // the headlights' beams lie on the road ahead (after dark)
};

struct Vehicles {
  // A vehicle object built from the template, standing on its wheels at the pose (the point on
  // the ground below the middle of the car), in the active scene. The root's origin is the
  // middle of the body box, so a ray cast down from it starts inside its own body, passes it
  // and meets the road. Its VehicleController keeps the template in that root frame.
  //
  //   <name>            Rigidbody, BoxCollider (body), VehicleController, VehicleEvents
  //     Cabin           BoxCollider (cabin)
  //     Look            Body, Lights (the generated model, vehicle_model.h)
  //     Wheels          WheelFrontLeft, WheelFrontRight, WheelRearLeft, WheelRearRight / Tyre
  static VehicleController& spawn(const VehicleTemplate& t, Vec3 position, Quat rotation,
                                  const SpawnOptions& options = {});
  static void registerPlayerVehicle(VehicleController& vehicle);
  static VehicleController* playerVehicle();

 private:
  friend class VehicleController;
  static VehicleController*& player();
};

}  // namespace sp::vehicle
