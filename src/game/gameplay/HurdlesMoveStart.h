#pragma once
// A zone that only announces the player: it writes "Start" and nothing else.
#include "platform/core/component.h"

class HurdlesMoveStart : public sp::Component {
  SP_COMPONENT(HurdlesMoveStart)
 public:
  void onTriggerEnter(sp::Object& other) override;
};
