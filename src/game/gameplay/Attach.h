#pragma once
// A stunt landing zone: the vehicle root entering it gets its tyre grip back, its rotation
// freed, and the vehicle camera stops changing views by itself.
#include "platform/core/component.h"

class Attach : public sp::Component {
  SP_COMPONENT(Attach)
 public:
  void onTriggerEnter(sp::Object& other) override;
};
