/*
 * A repeating call starts each pop, and the growing tween's completion starts the settling one, so
 * the two halves of a pop follow each other without a second timer.
 */
#include "game/flow/UIBubbleEffect.h"

#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/tween/tweens.h"

using namespace sp;

namespace {
SP_OPERATIONS(UIBubbleEffect, StartBubbleEffect, StopBubbleEffect, RepeatMethod, popingEffect);
}

void UIBubbleEffect::StartBubbleEffect() {
  invokeRepeating("RepeatMethod", ScaleTime, ScaleTime, [this] { RepeatMethod(); });
}

void UIBubbleEffect::StopBubbleEffect() {
  // Stops further pops from being started; tweens already running are not part of the timer and
  // need the engine-wide call.
  cancelInvoke();
  tween::effects().killAll(true);
}

void UIBubbleEffect::RepeatMethod() {
  tween::scaleTo(transform(), EndScale, ScaleTime * 0.5f, tween::effects())
      .setUnscaled()
      .onComplete([this] { popingEffect(); });
}

void UIBubbleEffect::popingEffect() {
  tween::scaleTo(transform(), StartScale, ScaleTime * 0.5f, tween::effects()).setUnscaled();
}

// Pops already under way finish on their own.
void UIBubbleEffect::onDisable() { cancelInvoke(); }
