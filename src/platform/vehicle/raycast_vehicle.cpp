/*
 * Turns the driver's inputs into forces on a Bullet raycast vehicle. setInputs stores clamped
 * inputs, and applyControls then picks the gear, shares out engine and brake force, turns the
 * front wheels and adds the anti-roll forces. Bullet itself casts the suspension rays and pushes
 * the chassis during the world step, because the vehicle is registered there as an action.
 * applyControls therefore has to run before each step, while the wheel queries and the anti-roll
 * bars read the rays of the step before.
 */
#include "platform/vehicle/raycast_vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/precise_ray.h"
#include "platform/vehicle/driving_model.h"

namespace sp::vehicle {

namespace {

using model::kCoastResistance;
using model::kGravity;
using model::kPedalDeadZone;
using model::steerShare;
// Reverse pulls with this share of the engine.
constexpr float kReversePull = 0.6f;
// Below this speed (m/s) the car counts as stopped for gear changes.
constexpr float kStoppedSpeed = 0.5f;

// Suspension rays that skip the car's own chassis and anything that pushes nothing (triggers).
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject* self) : world_(world), self_(self) {}

  // Bullet takes a null return as no ground under the wheel and works out the suspension length
  // from m_distFraction.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : PreciseRayCallback {
      const btCollisionObject* self;
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject* s) : PreciseRayCallback(f, t), self(s) {}
      bool accept(const btCollisionObject& o) const override {
        // Objects that are not rigid bodies are refused here, since the hit is returned as a
        // btRigidBody and a failed upcast would look like a miss.
        return &o != self && o.hasContactResponse() && btRigidBody::upcast(&o) != nullptr;
      }
    } cb(from, to, self_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld;
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject* self_;
};

// For rear drive the left comparison is false, so it equals front just for the rear wheels; for
// front drive it is true and matches the front ones.
bool isDriven(DriveType drive, int wheel) {
  const bool front = wheel == kFrontLeft || wheel == kFrontRight;
  return drive == DriveType::All || (drive == DriveType::Front) == front;
}

}  // namespace

// The vehicle keeps a pointer to the raycaster, so raycaster is declared before it: built first,
// destroyed last.
struct RaycastVehicle::Bullet {
  btRaycastVehicle::btVehicleTuning tuning;
  WheelRaycaster raycaster;
  btRaycastVehicle vehicle;
  Bullet(btDynamicsWorld& world, btRigidBody* chassis, const btRaycastVehicle::btVehicleTuning& t)
      : tuning(t), raycaster(world, chassis), vehicle(tuning, chassis, &raycaster) {}
};

RaycastVehicle::RaycastVehicle(PhysicsWorld& world, PhysicsBody& chassis, const VehicleTemplate& tmpl)
    : world_(world), chassis_(chassis), tmpl_(tmpl) {
  chassis_.setMass(tmpl_.mass);
  chassis_.setCenterOfMass(tmpl_.centerOfMass);
  // Bullet would put a resting car to sleep, and forces applied to a sleeping body do not move it.
  chassis_.native()->setActivationState(DISABLE_DEACTIVATION);

  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = tmpl_.suspension.stiffness;
  tuning.m_suspensionCompression = tmpl_.suspension.compression;
  tuning.m_suspensionDamping = tmpl_.suspension.damping;
  // Bullet wants the travel in centimetres: 0.2 becomes 20.
  tuning.m_maxSuspensionTravelCm = tmpl_.suspension.travel * 100.0f;
  tuning.m_frictionSlip = tmpl_.wheel.frictionSlip;
  // Bullet's default cap (6000 N a wheel) would let heavy cars and pressed-down cars sink.
  tuning.m_maxSuspensionForce = tmpl_.mass * kGravity * 10.0f;
  bt_ = std::make_unique<Bullet>(world_.native(), chassis_.native(), tuning);
  btRaycastVehicle& v = bt_->vehicle;
  v.setCoordinateSystem(0, 1, 2);
  // Each hard point lies restLength above the wheel's template position, so a spring at its rest
  // length puts the wheel centre exactly on that position.
  for (int i = 0; i < 4; ++i) {
    // Bullet wants the hard point relative to the centre of mass.
    const Vec3 hardPoint = tmpl_.wheelPositions[i] + Vec3{0, tmpl_.suspension.restLength, 0} - tmpl_.centerOfMass;
    btWheelInfo& w = v.addWheel(toBt(hardPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                tmpl_.suspension.restLength, tmpl_.wheel.radius, tuning,
                                i == kFrontLeft || i == kFrontRight);
    w.m_rollInfluence = tmpl_.wheel.rollInfluence;
    // wheelPose and wheelOnGround read these fields, possibly before Bullet has cast a ray.
    w.m_raycastInfo.m_suspensionLength = tmpl_.suspension.restLength;  // until the first ray
    w.m_raycastInfo.m_isInContact = false;
  }
  world_.native().addAction(&v);
}

RaycastVehicle::~RaycastVehicle() {
  // The world holds a bare pointer to the vehicle, so it is removed before bt_ is freed. A
  // disabled vehicle has already been removed by setEnabled.
  if (enabled_) world_.native().removeAction(&bt_->vehicle);
}

void RaycastVehicle::setEnabled(bool enabled) {
  // Without this check a repeated call would register the action twice, and the vehicle would be
  // simulated twice a step.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    world_.native().addAction(&bt_->vehicle);
  else
    world_.native().removeAction(&bt_->vehicle);
}

void RaycastVehicle::setInputs(const VehicleInputs& in) {
  // std::clamp lets NaN through, hence the finite check first. An infinite value becomes 0, not
  // full pedal.
  inputs_.throttle = std::clamp(std::isfinite(in.throttle) ? in.throttle : 0.0f, 0.0f, 1.0f);
  inputs_.brake = std::clamp(std::isfinite(in.brake) ? in.brake : 0.0f, 0.0f, 1.0f);
  inputs_.steer = std::clamp(std::isfinite(in.steer) ? in.steer : 0.0f, -1.0f, 1.0f);
  inputs_.handbrake = in.handbrake;
}

float RaycastVehicle::speed() const { return glm::dot(chassis_.velocity(), chassis_.rotation() * kForward); }

// Pull fades with the square of speed. With a topSpeed of 180 km/h the limit is 50 m/s; at 25 m/s
// r is 0.5 and 75% of engineForce is left, and from 50 m/s on there is none. Rolling against the
// gear counts as speed 0 and gets the full pull.
float RaycastVehicle::driveForce(float v) const {
  if (reversing_) {
    const float limit = tmpl_.reverseSpeed / 3.6f;
    const float r = std::min(1.0f, std::max(0.0f, -v) / limit);
    return -tmpl_.engineForce * kReversePull * (1.0f - r * r);
  }
  const float limit = tmpl_.topSpeed / 3.6f;
  const float r = std::min(1.0f, std::max(0.0f, v) / limit);
  return tmpl_.engineForce * (1.0f - r * r);
}

void RaycastVehicle::applyControls() {
  if (!enabled_) return;
  btRaycastVehicle& veh = bt_->vehicle;
  const float dt = PhysicsWorld::kStep;
  const float v = speed();
  // With both pedals past the dead zone neither gear change below applies: the gear stays, and the
  // pedal that brakes in that gear cuts the drive.
  const bool gas = inputs_.throttle > kPedalDeadZone;
  const bool pedal = inputs_.brake > kPedalDeadZone;

  // The brake pedal becomes reverse once the car stands; the gas pedal takes it back to drive.
  if (!reversing_ && pedal && !gas && v < kStoppedSpeed) reversing_ = true;
  else if (reversing_ && gas && !pedal && v > -kStoppedSpeed) reversing_ = false;

  float drive = 0.0f, braking = 0.0f;
  if (!engineRunning_) {
    braking = 1.0f;  // parked
  } else if (!reversing_) {
    braking = inputs_.brake;
    if (!pedal) drive = inputs_.throttle * driveForce(v);
  } else {
    // In reverse the pedals swap roles: gas brakes until the car is slower than kStoppedSpeed, and
    // the brake pedal drives backwards.
    braking = inputs_.throttle;
    if (!gas) drive = inputs_.brake * driveForce(v);
  }

  int driven = 0;
  for (int i = 0; i < 4; ++i) driven += isDriven(tmpl_.drive, i) ? 1 : 0;
  const float coast = kCoastResistance * tmpl_.mass * kGravity / 4.0f;
  for (int i = 0; i < 4; ++i) {
    const bool rear = i == kRearLeft || i == kRearRight;
    float engine = isDriven(tmpl_.drive, i) ? drive / static_cast<float>(driven) : 0.0f;
    float brakeForce = braking * tmpl_.brakeForce / 4.0f;
    // Each rear wheel takes half of brakeForce, twice what a full pedal gives it, and loses its
    // engine force. Driven front wheels keep pulling.
    if (inputs_.handbrake && rear) {
      engine = 0.0f;
      brakeForce = std::max(brakeForce, tmpl_.brakeForce / 2.0f);
    }
    // A wheel without engine force drags at least this much, so the car slows once the gas is
    // released. Undriven wheels drag too while the others pull.
    if (engine == 0.0f && brakeForce < coast) brakeForce = coast;
    veh.applyEngineForce(engine, i);
    // Bullet takes the brake as the most impulse a wheel may give in one step.
    veh.setBrake(engine == 0.0f ? brakeForce * dt : 0.0f, i);
  }

  const float vmax = tmpl_.topSpeed / 3.6f;
  const float lock = tmpl_.maxSteerAngle * steerShare(v, vmax);
  const float target = inputs_.steer * lock;
  const float stepDeg = tmpl_.steeringSpeed * dt;
  // The wheels turn towards the target by at most stepDeg a call: at 100 degrees per second and a
  // step of 0.02 s, that is 2 degrees.
  steerAngle_ += std::clamp(target - steerAngle_, -stepDeg, stepDeg);
  veh.setSteeringValue(glm::radians(steerAngle_), kFrontLeft);
  veh.setSteeringValue(glm::radians(steerAngle_), kFrontRight);

  applyAntiRoll(kFrontLeft, kFrontRight);
  applyAntiRoll(kRearLeft, kRearRight);
}

// Pushes the more compressed side up and the other down, as an anti-roll bar does.
void RaycastVehicle::applyAntiRoll(int left, int right) {
  // An example: with the left spring compressed by 0.10, the right by 0.04 and antiRoll 10000, f
  // is 600, pushing up on the left and down on the right. A wheel in the air counts as
  // uncompressed and receives no force, so just the grounded side is pushed.
  if (tmpl_.antiRoll <= 0.0f) return;
  const btRaycastVehicle& veh = bt_->vehicle;
  const btWheelInfo& l = veh.getWheelInfo(left);
  const btWheelInfo& r = veh.getWheelInfo(right);
  auto compression = [](const btWheelInfo& w) {
    return w.m_raycastInfo.m_isInContact ? w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength : 0.0f;
  };
  const float f = (compression(l) - compression(r)) * tmpl_.antiRoll;
  if (f == 0.0f) return;
  btRigidBody* body = chassis_.native();
  const btVector3 up = body->getWorldTransform().getBasis().getColumn(1);
  const btVector3 com = body->getCenterOfMassPosition();
  if (l.m_raycastInfo.m_isInContact) body->applyForce(up * f, l.m_raycastInfo.m_hardPointWS - com);
  if (r.m_raycastInfo.m_isInContact) body->applyForce(up * -f, r.m_raycastInfo.m_hardPointWS - com);
}

// The range check must come before getWheelInfo, which indexes the wheel array. A disabled vehicle
// casts no rays, so its old contact flags are ignored.
bool RaycastVehicle::wheelOnGround(int wheel) const {
  return enabled_ && wheel >= 0 && wheel < 4 && bt_->vehicle.getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float RaycastVehicle::wheelSlip(int wheel) const {
  if (!wheelOnGround(wheel)) return 0.0f;
  return std::clamp(1.0f - static_cast<float>(bt_->vehicle.getWheelInfo(wheel).m_skidInfo), 0.0f, 1.0f);
}

// From the last suspension ray, on the chassis as it stands. Bullet's own wheel-transform
// update would clear the contact flags, so it is not used here.
WheelPose RaycastVehicle::wheelPose(int wheel) const {
  const btWheelInfo& w = bt_->vehicle.getWheelInfo(wheel);
  const btVector3 local = w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength;
  WheelPose p;
  // Connection points are relative to the centre of mass, which is the origin of Bullet's body
  // transform, so no offset is added. The wheel index is not checked here and must be 0 to 3.
  p.position = toGlm(chassis_.native()->getWorldTransform() * local);
  p.rotation = chassis_.rotation() * glm::angleAxis(w.m_steering, kUp) * glm::angleAxis(w.m_rotation, kRight);
  return p;
}

}  // namespace sp::vehicle
