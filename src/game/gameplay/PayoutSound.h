#pragma once
// Rings the coin sound whenever the coin total grows: a run's reward, a watched video, a prize.
// Placed once on each screen that can pay; silent while "Sound" is off.
#include "platform/core/component.h"

namespace sp {
class AudioSource;
}

class PayoutSound : public sp::Component {
  SP_COMPONENT(PayoutSound)
 public:
  sp::AudioSource* coin = nullptr;

 protected:
  void awake() override;
  void update() override;

 private:
  int last_ = 0;
};
