#pragma once
// Start zone of a sliding hurdle: the player entering it switches on the hurdle's
// HorizontalMovement, which starts its tween if it was authored disabled.
#include "platform/core/component.h"

class Hurdles : public sp::Component {
  SP_COMPONENT(Hurdles)
 public:
  sp::Object* Hurdle = nullptr;

  void onTriggerEnter(sp::Object& other) override;
};
