/*
 * Links a scene object to its RaycastVehicle, which exists only while the Rigidbody has a physics
 * body: bodyCreated builds it and bodyRemoved drops it. fixedUpdate feeds it the player's inputs,
 * or neutral ones, and update copies the wheel poses to the visual wheels. Engine state and
 * template are kept here, so they outlast the body, and the queries return resting values while
 * there is no car.
 */
#include "platform/vehicle/vehicle_controller.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_system.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicles.h"

namespace sp::vehicle {

namespace {
constexpr const char* kWheelNames[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
}  // namespace

// A RaycastVehicle that already exists keeps the template copy it was built with; the new one
// reaches it when the body is next created.
void VehicleController::setTemplate(const VehicleTemplate& t, Vec3 rootAboveGround) {
  tmpl_ = t;
  rootAboveGround_ = rootAboveGround;
  if (rigidbody_) {
    rigidbody_->setMass(t.mass);
    rigidbody_->setCenterOfMass(t.centerOfMass);
  }
}

void VehicleController::placeOnGround(Vec3 position, Quat rotation) {
  // The offset is given in the vehicle's frame, so it is rotated before it is added to the ground
  // point.
  transform().setPosition(position + rotation * rootAboveGround_);
  transform().setRotation(rotation);
  if (rigidbody_) {
    rigidbody_->setVelocity(Vec3{0.0f});
    rigidbody_->setAngularVelocity(Vec3{0.0f});
  }
}

void VehicleController::awake() {
  rigidbody_ = getComponent<Rigidbody>();
  if (Object* wheels = object().find("Wheels"))
    for (int i = 0; i < 4; ++i) wheels_[i] = wheels->find(kWheelNames[i]);
  if (!rigidbody_) return;
  rigidbody_->setMass(tmpl_.mass);
  rigidbody_->setCenterOfMass(tmpl_.centerOfMass);
  rigidbody_->addAttachment(*this);
}

void VehicleController::onDestroy() {
  if (rigidbody_) rigidbody_->removeAttachment(*this);
  // Clears the shared player pointer, which would otherwise dangle.
  if (Vehicles::player() == this) Vehicles::player() = nullptr;
}

void VehicleController::bodyCreated(PhysicsBody& body) {
  car_ = std::make_unique<RaycastVehicle>(PhysicsSystem::of(Engine::current()).world(), body, tmpl_);
  // A new RaycastVehicle starts with its engine off, so a running engine has to be passed on.
  car_->setEngineRunning(engineRunning_);
}

// The raycast vehicle refers to the body and must not outlive it.
void VehicleController::bodyRemoved(PhysicsBody&) { car_.reset(); }

void VehicleController::startEngineDelayed() { startRoutine("StartEngine", engineStart()); }

Routine VehicleController::engineStart() {
  co_await WaitForSeconds{kEngineStartDelay};
  startEngine();
}

void VehicleController::startEngine() {
  engineRunning_ = true;
  if (car_) car_->setEngineRunning(true);
}

bool VehicleController::isPlayerVehicle() const { return Vehicles::player() == this; }

std::array<bool, 4> VehicleController::wheelContacts() const {
  if (!car_) return {false, false, false, false};
  // This order differs from WheelIndex, so the result must not be indexed with it.
  return {car_->wheelOnGround(kRearLeft), car_->wheelOnGround(kFrontLeft), car_->wheelOnGround(kRearRight),
          car_->wheelOnGround(kFrontRight)};
}

bool VehicleController::wheelOnGround(int wheel) const { return car_ && car_->wheelOnGround(wheel); }

float VehicleController::wheelSlip(int wheel) const { return car_ ? car_->wheelSlip(wheel) : 0.0f; }

WheelPose VehicleController::wheelPose(int wheel) const {
  if (car_) return car_->wheelPose(wheel);
  // Without a body there is no suspension or steering to read, so the wheel sits at its template
  // position.
  return {transform().transformPoint(tmpl_.wheelPositions[wheel]), transform().rotation()};
}

float VehicleController::speedKmh() const { return car_ ? car_->speedKmh() : 0.0f; }
bool VehicleController::reversing() const { return car_ && car_->reversing(); }

// After each physics step: the inputs for the next one.
void VehicleController::fixedUpdate() {
  if (!car_) return;
  // PlayerControls::read also advances the eased key steering by one step, so it is called once
  // per physics step. A car without control gets zero inputs and coasts.
  applied_ = isPlayerVehicle() && canControl_ ? PlayerControls::read(Engine::current().input(), PhysicsWorld::kStep)
                                             : VehicleInputs{};
  car_->setInputs(applied_);
  car_->applyControls();
}

void VehicleController::update() {
  if (!car_) return;
  for (int i = 0; i < 4; ++i) {
    // Wheel objects that awake did not find stay null and are skipped.
    if (!wheels_[i]) continue;
    const WheelPose p = car_->wheelPose(i);
    wheels_[i]->transform().setPosition(p.position);
    wheels_[i]->transform().setRotation(p.rotation);
  }
}

}  // namespace sp::vehicle
