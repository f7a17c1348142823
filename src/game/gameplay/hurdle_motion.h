#pragma once
// What the four hurdle-motion components share: one endless ping-pong tween of a single local
// coordinate, started when the component starts (for a component authored disabled, when it is
// first enabled) and running on scaled time.
#include <string>

#include "platform/core/component.h"
#include "platform/tween/easing.h"

class HurdleMotion : public sp::Component {
 public:
  std::string axis = "x";  // "x", "y" or "z"
  float value = 0.0f;      // target of that coordinate (degrees for a rotation)
  float time = 1.0f;       // seconds per leg
  float delay = 0.0f;      // seconds before every leg
  sp::tween::Ease easeType = sp::tween::Ease::Linear;

 protected:
  void start() override;
  // Position moves, or the rotation's Euler angle.
  virtual bool rotates() const { return false; }
};
