#pragma once
// Start zone of a lifting hurdle: the player entering it switches on the hurdle's
// VerticalMovement.
#include "platform/core/component.h"

class hurdleVerticla : public sp::Component {
  SP_COMPONENT(hurdleVerticla)
 public:
  sp::Object* Hurdle = nullptr;

  void onTriggerEnter(sp::Object& other) override;
};
