#include "game/flow/BubbleFast.h"

#include "platform/core/object.h"
#include "platform/tween/tweens.h"

using namespace sp;

namespace {
constexpr float kShrink = 0.98f;
constexpr float kGrow = 1.0204082f;  // 1 / 0.98
constexpr float kStepSeconds = 0.2f;
}  // namespace

void BubbleFast::onEnable() { shrink(); }

void BubbleFast::onDisable() {
  tween::ui().cancel(id1);
  tween::ui().cancel(id2);
}

// Each step scales from where the last one left off, so the pulse breathes around whatever
// scale the button had when it was enabled.
void BubbleFast::shrink() {
  id1 = tween::scaleTo(transform(), transform().localScale() * kShrink, kStepSeconds)
            .setEase(tween::Ease::InOutSine)
            .setUnscaled()
            .onComplete([this] { grow(); })
            .id();
}

void BubbleFast::grow() {
  id2 = tween::scaleTo(transform(), transform().localScale() * kGrow, kStepSeconds)
            .setEase(tween::Ease::InOutSine)
            .setUnscaled()
            .onComplete([this] { shrink(); })
            .id();
}
