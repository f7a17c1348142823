#pragma once
// The vehicle package's camera rig: put it on the object that parents the main camera. It
// follows the player's vehicle (or a set target) from behind, high above or close up, and
// swings ahead of it into a turn, so the road it turns onto shows; it can
// cycle those views by itself, and gives way to a ShowroomOrbit on the same object while that
// is enabled. Moves after the frame's updates.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp::vehicle {

class ShowroomOrbit;

enum class CameraMode { Behind, High, Near };

class VehicleCamera : public Component {
  SP_COMPONENT(VehicleCamera)
 public:
  Object* target = nullptr;  // nullptr: the player's vehicle
  CameraMode mode = CameraMode::Behind;
  bool autoChangeCameraMode = false;
  float autoChangeInterval = 10.0f;  // seconds per view while changing by itself
  float followSpeed = 6.0f;          // how quickly the rig closes on its spot, per second
  // 0..1: how far the view has risen to look down on the vehicle from above and a little
  // behind (parking, where the car would hide the ground right under it).
  float overview = 0.0f;

  // The camera of that type in the loaded scenes, or nullptr.
  static VehicleCamera* find();

  void changeCamera();  // the next view
  ShowroomOrbit* showroomOrbit() const;
  void setShowroomOrbit(bool enabled);
  Object* followed() const;

 protected:
  void lateUpdate() override;

 private:
  struct View {
    float distance, height, lookHeight;
  };
  static View viewOf(CameraMode m);
  float modeTimer_ = 0.0f;
  bool placed_ = false;
  float yaw_ = 0.0f;  // smoothed heading of the view, degrees
  float heading_ = 0.0f;   // of the followed vehicle at the last frame
  float turnRate_ = 0.0f;  // smoothed, degrees per second
};

// Circles the shown vehicle in a showroom: turns by itself and with a drag of the pointer.
class ShowroomOrbit : public Component {
  SP_COMPONENT(ShowroomOrbit)
 public:
  Object* target = nullptr;  // nullptr: the first active vehicle in the scene
  float distance = 7.5f;
  float height = 2.2f;
  float lookHeight = 0.8f;
  float turnSpeed = 12.0f;  // degrees per second, real time
  float dragSpeed = 0.3f;   // degrees per pixel
  float yaw = 210.0f;       // around the target, 0 = in front of it

 protected:
  void lateUpdate() override;
};

}  // namespace sp::vehicle
