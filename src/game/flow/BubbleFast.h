#pragma once
// The breathing pulse of a highlighted button: while enabled it shrinks by 2 % and grows back,
// 0.2 seconds each way, without pause, on unscaled time.
#include "platform/core/component.h"

class BubbleFast : public sp::Component {
  SP_COMPONENT(BubbleFast)
 public:
  // Tween identifiers of the running shrink and grow steps.
  int id1 = 0;
  int id2 = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void shrink();
  void grow();
};
