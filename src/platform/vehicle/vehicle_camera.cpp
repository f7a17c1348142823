/*
 * Places the camera rig after the frame's updates, either following a car or circling it. The
 * follow view smooths the car's turn rate, adds a lead to its heading, and eases yaw and position
 * towards a spot behind the car. placed_ tells whether there is an earlier frame to ease from;
 * while it is false the rig jumps straight to its spot. An active ShowroomOrbit on the same object
 * makes the follow view return early, so the two never both move the rig.
 */
#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

namespace sp::vehicle {

namespace {
// Into a turn the view leads the car's heading by what the car turns in kLeadTime, at most
// kMaxLead degrees, and aims kLookAhead metres ahead of the car along the view.
constexpr float kLeadTime = 0.7f;
// At 30 degrees per second the lead is 21 degrees; from 50 upwards it stays at 35.
constexpr float kMaxLead = 35.0f;
constexpr float kLookAhead = 3.0f;
constexpr float kRateSmoothing = 4.0f;  // per second
}  // namespace

VehicleCamera* VehicleCamera::find() { return Engine::current().findObjectOfType<VehicleCamera>(); }

VehicleCamera::View VehicleCamera::viewOf(CameraMode m) {
  switch (m) {
    case CameraMode::Behind: return {6.0f, 2.2f, 1.0f};
    case CameraMode::High: return {9.0f, 6.5f, 0.5f};
    case CameraMode::Near: return {3.8f, 1.5f, 1.0f};
  }
  return {6.0f, 2.2f, 1.0f};
}

void VehicleCamera::changeCamera() {
  mode = mode == CameraMode::Behind ? CameraMode::High : mode == CameraMode::High ? CameraMode::Near : CameraMode::Behind;
  // Restarting the timer gives a view chosen by hand its full interval too.
  modeTimer_ = 0.0f;
}

ShowroomOrbit* VehicleCamera::showroomOrbit() const { return getComponent<ShowroomOrbit>(); }

void VehicleCamera::setShowroomOrbit(bool enabled) {
  if (ShowroomOrbit* orbit = showroomOrbit()) orbit->setEnabled(enabled);
  placed_ = false;  // back from the orbit, the follow view starts from its spot
}

Object* VehicleCamera::followed() const {
  if (target) return target;
  VehicleController* player = Vehicles::playerVehicle();
  return player ? &player->object() : nullptr;
}

void VehicleCamera::lateUpdate() {
  if (ShowroomOrbit* orbit = showroomOrbit(); orbit && orbit->isActiveAndEnabled()) return;
  Object* car = followed();
  if (!car || !car->activeInHierarchy()) return;
  const float dt = Engine::current().time().deltaTime;
  if (autoChangeCameraMode) {
    modeTimer_ += dt;
    if (modeTimer_ >= autoChangeInterval) changeCamera();
  }

  // Follows the car where it is drawn, between physics steps, so both move evenly.
  const Pose t = Engine::current().drawPoses().drawnPose(*car);
  const Vec3 fwd = t.rotation * kForward;
  // 0 degrees points along +z and 90 along +x.
  const float heading = glm::degrees(std::atan2(fwd.x, fwd.z));
  // The exponential keeps the easing the same at any frame rate. With followSpeed 6 and a frame of
  // 1/60 s, k is about 0.095.
  const float k = placed_ ? 1.0f - std::exp(-followSpeed * dt) : 1.0f;
  if (!placed_)
    turnRate_ = 0.0f;
  else if (dt > 0.0f)
    turnRate_ += (wrapAngle(heading - heading_) / dt - turnRate_) * (1.0f - std::exp(-kRateSmoothing * dt));
  heading_ = heading;
  const float lead = std::clamp(turnRate_ * kLeadTime, -kMaxLead, kMaxLead);
  yaw_ += wrapAngle(heading + lead - yaw_) * k;
  View v = viewOf(mode);
  if (overview > 0.0f) {
    constexpr View kOverview{3.5f, 9.0f, 0.0f};
    const float a = std::clamp(overview, 0.0f, 1.0f);
    // Halfway up from Behind, the distance is 4.75, the height 5.6 and the look height 0.5.
    v = {std::lerp(v.distance, kOverview.distance, a), std::lerp(v.height, kOverview.height, a),
         std::lerp(v.lookHeight, kOverview.lookHeight, a)};
  }
  const Vec3 ahead = quatFromEuler({0, yaw_, 0}) * kForward;
  const Vec3 spot = t.position - ahead * v.distance + kUp * v.height;
  Transform& rig = transform();
  rig.setPosition(placed_ ? glm::mix(rig.position(), spot, k) : spot);
  rig.lookAt(t.position + kUp * v.lookHeight + ahead * (kLookAhead * (1.0f - std::clamp(overview, 0.0f, 1.0f))));
  placed_ = true;
}

void ShowroomOrbit::lateUpdate() {
  Object* shown = target;
  if (!shown)
    if (VehicleController* v = Engine::current().findObjectOfType<VehicleController>()) shown = &v->object();
  if (!shown) return;
  Engine& e = Engine::current();
  const Input& input = e.input();
  // Unscaled time keeps the orbit turning while game time is slowed or stopped.
  yaw += turnSpeed * e.time().unscaledDeltaTime;
  if (input.getMouseButton(0)) yaw += input.mouseDelta().x * dragSpeed;
  yaw = wrapAngle(yaw);
  const Pose drawn = e.drawPoses().drawnPose(*shown);
  const Vec3 centre = drawn.position;
  // The yaw is applied within the vehicle's own frame, so 0 stays in front of it whichever way it
  // faces.
  const Vec3 around = drawn.rotation * (quatFromEuler({0, yaw, 0}) * kForward);
  transform().setPosition(centre + around * distance + kUp * height);
  transform().lookAt(centre + kUp * lookHeight);
}

}  // namespace sp::vehicle
