#pragma once
// Spins its object about the chosen local axes at a steady speed.
#include "platform/core/component.h"

class ObjectRotation : public sp::Component {
  SP_COMPONENT(ObjectRotation)
 public:
  float speed = 0.0f;  // degrees per second
  bool x = false;
  bool y = false;
  bool z = false;

 protected:
  void update() override;
};
