#pragma once
// A landing zone that only gives the vehicle root its tyre grip back.
#include "platform/core/component.h"

class AttachGrip : public sp::Component {
  SP_COMPONENT(AttachGrip)
 public:
  void onTriggerEnter(sp::Object& other) override;
};
