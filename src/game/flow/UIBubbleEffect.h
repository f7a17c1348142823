#pragma once
// A periodic pop: once started, every ScaleTime seconds the element grows to EndScale and
// settles back to StartScale, each half taking ScaleTime / 2 on unscaled time. Its tweens run on
// the effects engine, which StopBubbleEffect empties.
#include "platform/core/component.h"

class UIBubbleEffect : public sp::Component {
  SP_COMPONENT(UIBubbleEffect)
 public:
  float StartScale = 1.0f;
  float EndScale = 1.1f;
  float ScaleTime = 1.0f;

  void StartBubbleEffect();
  // Also completes and stops every other pop in the game: they share one tween engine.
  void StopBubbleEffect();
  void RepeatMethod();
  void popingEffect();

 protected:
  void onDisable() override;
};
