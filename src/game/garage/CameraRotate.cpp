/*
 * Keeps the camera on an orbit around targetObject. Init takes the starting angles, rotation and
 * distances from the camera's present pose. Each lateUpdate then turns input or idle time into
 * desired values, eases the actual ones toward them, and derives the position last, from the
 * rotation and distance just computed.
 */
#include "game/garage/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

using namespace sp;

namespace {
constexpr float kStep = 0.02f;
// Pointer movement in window pixels and wheel notches, as axis units.
constexpr float kPointerAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;

// The named axis (a script or backend may set it) plus what the pointer did this frame.
float mouseAxis(const Input& in, const char* name) {
  float v = in.axis(name);
  if (std::string_view(name) == "Mouse X") v += in.mouseDelta().x * kPointerAxisPerPixel;
  if (std::string_view(name) == "Mouse Y") v -= in.mouseDelta().y * kPointerAxisPerPixel;  // window y grows down
  if (std::string_view(name) == "Mouse ScrollWheel") v += in.scrollDelta() * kWheelAxisPerNotch;
  return v;
}

// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negation are the same rotation, so flipping one end avoids the long way
  // round without changing the goal.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}
}  // namespace

void CameraRotate::onEnable() {
  // Before start has run this does nothing, as start calls Init itself; a later enable rereads the
  // pose and resets the distance to averageDistance.
  if (started()) Init();
}

void CameraRotate::start() { Init(); }

void CameraRotate::Init() {
  Transform& cam = transform();
  if (!targetObject) {
    Object& target = object().scene()->createObject("Cam Target");
    target.transform().setPosition(cam.position() + cam.forward() * averageDistance);
    targetObject = &target.transform();
  }
  currentDistance = desiredDistance = averageDistance;
  position = cam.position();
  rotation = currentRotation = desiredRotation = cam.rotation();
  xDeg = angleBetween(kRight, cam.right());
  yDeg = angleBetween(kUp, cam.up());
  // Sets only the field; the camera itself moves in the next lateUpdate.
  position = targetObject->position() - (rotation * kForward * currentDistance + targetOffset);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
  // Removes a single turn before clamping: with limits of -80 and 80, -370 becomes -10 and is kept
  // instead of clamping to -80.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CameraRotate::lateUpdate() {
  if (!targetObject) return;
  const Input& in = engine().input();
  Transform& cam = transform();
  const bool zoomChord = in.getMouseButton(2) && in.getKey("Left Alt") && in.getKey("Left Ctrl");
  if (zoomChord) {
    desiredDistance += std::fabs(desiredDistance) * (mouseAxis(in, "Mouse Y") * -kStep * zoomSpeed * 0.125f);
  } else if (in.getMouseButton(0)) {
    // At the default xSpeed, 10 pixels of drag add 1 to the axis and so 1 * 200 * 0.02 = 4
    // degrees.
    xDeg += mouseAxis(in, "Mouse X") * xSpeed * kStep;
    yDeg -= mouseAxis(in, "Mouse Y") * ySpeed * kStep;
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = quatFromEuler({yDeg, xDeg, 0.0f});
    currentRotation = cam.rotation();
    rotation = nlerp(currentRotation, desiredRotation, zoomDampening * kStep);
    cam.setRotation(rotation);
    idleTimer = 0.0f;
    idleSmooth = 0.0f;
  } else {
    idleTimer += kStep;
    // The timer gains 0.02 a frame, so the default threshold of 1 takes about 50 frames; a
    // rotateOnOff of 0 or less turns the idle spin off.
    if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
      // Starts at 0.0001 and grows by about 0.5% a frame up to 1, so the spin fades in; at full
      // strength xDeg gains 200 * 0.001 = 0.2 degrees a frame.
      idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = quatFromEuler({yDeg, xDeg, 0.0f});
    currentRotation = cam.rotation();
    rotation = nlerp(currentRotation, desiredRotation, zoomDampening * kStep * 2.0f);
    cam.setRotation(rotation);
  }

  // Scaling by the distance itself makes zoom steps proportional: one wheel notch adds 0.1 to the
  // axis, which at the default zoomSpeed is 0.1 * 0.02 * 40 = 8% of the distance.
  desiredDistance -= mouseAxis(in, "Mouse ScrollWheel") * kStep * zoomSpeed * std::fabs(desiredDistance);
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = currentDistance + (desiredDistance - currentDistance) * std::clamp(zoomDampening * kStep, 0.0f, 1.0f);
  position = targetObject->position() - (rotation * kForward * currentDistance + targetOffset);
  cam.setPosition(position);
}
