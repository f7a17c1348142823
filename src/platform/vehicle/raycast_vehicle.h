#pragma once
// A drivable car on Bullet's raycast vehicle: four suspension rays under a rigid chassis,
// engine, brakes, reverse gear, speed-dependent steering and anti-roll bars. Plain physics:
// it knows the chassis body and the template, nothing of scene objects.
#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp {
class PhysicsWorld;
class PhysicsBody;
}  // namespace sp

namespace sp::vehicle {

// What the driver asks for; every value is clamped on the way in.
struct VehicleInputs {
  float throttle = 0.0f;   // 0..1, the gas pedal
  float brake = 0.0f;      // 0..1, brakes while rolling forward, reverses once stopped
  float steer = 0.0f;      // -1 (full left) .. 1 (full right)
  bool handbrake = false;  // locks the rear wheels
};

struct WheelPose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // steer about the car's up axis, then spin about x
};

class RaycastVehicle {
 public:
  // The chassis must be a dynamic body; its mass and centre of mass are set from the template.
  RaycastVehicle(PhysicsWorld& world, PhysicsBody& chassis, const VehicleTemplate& tmpl);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // Takes part in steps only while enabled (its object active).
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  void setInputs(const VehicleInputs& in);
  const VehicleInputs& inputs() const { return inputs_; }
  // With the engine off the car holds still on its brakes and ignores throttle.
  void setEngineRunning(bool running) { engineRunning_ = running; }
  bool engineRunning() const { return engineRunning_; }

  // Turns the inputs into wheel forces; call once before every world step.
  void applyControls();

  float speed() const;     // m/s along the car's forward, negative in reverse
  float speedKmh() const { return speed() * 3.6f; }
  bool reversing() const { return reversing_; }
  float steerAngle() const { return steerAngle_; }  // degrees, positive to the right
  bool wheelOnGround(int wheel) const;              // WheelIndex
  // How much a wheel on the ground slides after the last step: 0 holds, 1 slides freely.
  float wheelSlip(int wheel) const;
  WheelPose wheelPose(int wheel) const;
  const VehicleTemplate& tmpl() const { return tmpl_; }

 private:
  void applyAntiRoll(int left, int right);
  float driveForce(float v) const;

  struct Bullet;
  PhysicsWorld& world_;
  PhysicsBody& chassis_;
  VehicleTemplate tmpl_;
  std::unique_ptr<Bullet> bt_;
  VehicleInputs inputs_;
  bool enabled_ = true;
  bool engineRunning_ = false;
  bool reversing_ = false;
  float steerAngle_ = 0.0f;
};

}  // namespace sp::vehicle
