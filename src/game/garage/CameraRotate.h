#pragma once
// The showroom orbit camera: dragging orbits the target, the wheel (or a middle-button chord
// with Left Alt and Left Control) zooms, and after a short idle time the camera turns slowly
// around the target on its own. Every step uses a fixed 0.02 in place of the frame time, so
// speeds are per frame.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {
class Transform;
}

class CameraRotate : public sp::Component {
  SP_COMPONENT(CameraRotate)
 public:
  sp::Transform* targetObject = nullptr;
  sp::Vec3 targetOffset{0.0f};
  float averageDistance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float zoomDampening = 5.0f;
  float rotateOnOff = 1.0f;

  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  sp::Quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Vec3 position{0.0f};
  float idleTimer = 0.0f;
  float idleSmooth = 0.0f;

  void Init();
  static float ClampAngle(float angle, float min, float max);

 protected:
  void onEnable() override;
  void start() override;
  void lateUpdate() override;
};
