/*
 * Applies grip and downforce in the physics step, using the wheel contacts counted in the frame
 * update. Without a VehicleController the count stays zero, so the air time keeps growing.
 */
#include "game/gameplay/HandleTyreGrip.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace sp;

void HandleTyreGrip::start() {
  xVel_ = 0.0f;
  zVel = 0.0f;
}

void HandleTyreGrip::update() {
  tiresOnGround_ = 0;
  if (auto* car = getComponent<vehicle::VehicleController>())
    for (bool onGround : car->wheelContacts())  // rear left, front left, rear right, front right
      if (onGround) {
        airTime_ = 0.0f;
        ++tiresOnGround_;
      }
  if (tiresOnGround_ == 0) airTime_ += engine().time().deltaTime;
}

void HandleTyreGrip::fixedUpdate() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  const Quat rotation = transform().rotation();
  // The inverse rotation turns world velocity into the vehicle's own axes: x sideways, z
  // lengthwise.
  const Vec3 local = glm::inverse(rotation) * body->velocity();
  xVel_ = local.x;
  zVel = local.z;
  const float dt = engine().time().fixedDeltaTime;
  if (tiresOnGround_ > 0 || airTime_ < 0.3f) {
    // The negative factor opposes the slide: at xVel_ 2, grip 1000 and a 0.02 s step the force is
    // 2 * -140000 * 0.02 = -5600 along the right axis.
    body->addForce(transform().right() * xVel_ * (tireGrip * -140.0f) * dt);
    body->addForce(transform().up() * (-std::fabs(zVel) * downforce) * dt);
  } else if (airTime_ > 0.3f) {
    body->addForce(Physics::gravity() * body->mass() * 2.0f);
  }
}
