#pragma once
// The bot that plays a level: it drives the player's vehicle along the level's waypoints,
// waits for the moving hurdles where the route says so, and stops aligned on the parking spot.
// It works the same controls a player has (the vehicle package's player controls) and nothing
// else: no teleporting, no touching the physics.
#include <memory>
#include <vector>

#include "autopilot/autopilot_driver.h"
#include "autopilot/autopilot_hazards.h"
#include "autopilot/hurdle_forecast.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class Object;
}
namespace sp::vehicle {
class VehicleController;
}
class HurdleMotion;

class Autopilot : public sp::Component, public sp::SingleInstance<Autopilot> {
  SP_COMPONENT(Autopilot)
 public:
  struct Options {
    // Every run starts with the autopilot engaged (the --autopilot option).
    bool engageOnStart = false;
    // How the autopilot drives the runs that start from now on (the full autopilot by default).
    DriverProfile profile{};
  };
  // The current engine's.
  static Options& options();

  // The level's route from the spawn point to the parking spot.
  std::vector<RoutePoint> waypoints;

  // Takes the wheel: picks the shown vehicle if the player has not yet, then drives.
  void engage();
  // Hands the wheel back with every control released.
  void disengage();
  bool engaged() const { return engaged_; }
  // Nullptr until a vehicle is being driven.
  const AutopilotDriver* driver() const { return driver_.get(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct Watched {
    sp::Object* object;
    HurdleMotion* motion;
    int id;
    std::vector<Obb> boxes;  // relative to the object's pose
    sp::Vec3 seenAt{0.0f};   // the pose at the last look
    sp::Quat seenTurned{1.0f, 0.0f, 0.0f, 0.0f};
    double seenWhen = -1.0;
  };
  void findHurdles();
  void watchHurdles();
  // The boxes of the hurdles now on screen, where they are and where they are heading.
  const std::vector<Obb>& hurdlesInSight();
  bool setUp(sp::vehicle::VehicleController& car);

  bool engaged_ = false;
  bool lookedForHurdles_ = false;
  float unpickedFor_ = 0.0f;
  HurdleForecast forecast_;
  std::vector<Watched> hurdles_;
  std::vector<Hazard> hazards_;
  std::vector<Obb> jumps_;  // the release zones
  std::vector<Obb> inSight_;
  sp::vehicle::VehicleController* car_ = nullptr;
  std::unique_ptr<AutopilotDriver> driver_;
  AutopilotDriver::Phase reported_ = AutopilotDriver::Phase::Drive;
};
