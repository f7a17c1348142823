#pragma once
// The vehicle component on a vehicle's root object (next to its Rigidbody): drives the raycast
// vehicle from the player's controls while it is the player's vehicle and may be controlled,
// starts its engine, and reports its wheels. Vehicles are made by Vehicles::spawn.
#include <array>
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp::vehicle {

class VehicleController : public Component, private BodyAttachment {
  SP_COMPONENT(VehicleController)
 public:
  static constexpr float kEngineStartDelay = 1.0f;  // seconds of scaled time

  // The template in the root's frame, and where the root sits relative to the ground point
  // below the middle of the car (Vehicles::spawn sets both).
  void setTemplate(const VehicleTemplate& t, Vec3 rootAboveGround = Vec3{0.0f});
  const VehicleTemplate& tmpl() const { return tmpl_; }
  // Stands the vehicle on its wheels at a ground pose, at rest; the body follows at the next
  // physics step.
  void placeOnGround(Vec3 position, Quat rotation);

  bool canControl() const { return canControl_; }
  void setCanControl(bool can) { canControl_ = can; }
  bool engineRunning() const { return engineRunning_; }
  // Starts the engine after kEngineStartDelay, as a routine on this vehicle ("StartEngine").
  void startEngineDelayed();
  void startEngine();
  bool isPlayerVehicle() const;

  // Rear left, front left, rear right, front right: true for a wheel on the ground.
  std::array<bool, 4> wheelContacts() const;

  // WheelIndex order: whether the wheel is on the ground, how much it slides (0..1) and where it is, after the last step.
  bool wheelOnGround(int wheel) const;
  float wheelSlip(int wheel) const;
  WheelPose wheelPose(int wheel) const;

  float speedKmh() const;
  bool reversing() const;
  // The inputs applied at the last physics step.
  const VehicleInputs& inputs() const { return applied_; }
  Rigidbody* rigidbody() const { return rigidbody_; }

 protected:
  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onDestroy() override;

 private:
  void bodyCreated(PhysicsBody& body) override;
  void bodyRemoved(PhysicsBody& body) override;
  Routine engineStart();

  VehicleTemplate tmpl_;
  Vec3 rootAboveGround_{0.0f};
  Rigidbody* rigidbody_ = nullptr;
  std::unique_ptr<RaycastVehicle> car_;
  std::array<Object*, 4> wheels_{};  // visual wheels, WheelIndex order
  bool canControl_ = false;
  bool engineRunning_ = false;
  VehicleInputs applied_;
};

}  // namespace sp::vehicle
