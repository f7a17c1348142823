#pragma once
// On the vehicle's root: pushes against sideways sliding and presses the vehicle onto the road
// in proportion to its forward speed; after 0.3 s with no wheel on the ground it pulls the
// vehicle down with twice its weight instead.
#include "platform/core/component.h"

namespace sp {
class Rigidbody;
namespace vehicle {
class VehicleController;
}
}  // namespace sp

class HandleTyreGrip : public sp::Component {
  SP_COMPONENT(HandleTyreGrip)
 public:
  float tireGrip = 1000.0f;
  float downforce = 55000.0f;  // rewritten by the parking ray every frame
  float zVel = 0.0f;

  float airTime() const { return airTime_; }
  int tiresOnGround() const { return tiresOnGround_; }
  float xVel() const { return xVel_; }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  float airTime_ = 0.0f;
  int tiresOnGround_ = 0;
  float xVel_ = 0.0f;
};
