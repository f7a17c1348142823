#include "game/flow/MainMenuAnimationHolder.h"

#include "platform/core/object.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tweens.h"

using namespace sp;

namespace {
// Moves the element home on unscaled time, so the menu comes in even at time scale 0.
tween::Handle moveHome(Object* element, float duration) {
  RectTransform* rect = element ? element->getComponent<RectTransform>() : nullptr;
  if (!rect) return {};
  return tween::uiMoveAnchored(*rect, {0.0f, 0.0f}, duration).setUnscaled();
}
}  // namespace

void MainMenuAnimationHolder::start() { startRoutine(entrance()); }

Routine MainMenuAnimationHolder::entrance() {
  co_await WaitForSeconds{0.3f};
  for (Object* header : headerObjects) moveHome(header, 0.45f).setEase(tween::Ease::OutElastic);
  co_await WaitForSeconds{0.5f};
  for (size_t i = 0; i < objects_Right.size(); ++i) {
    co_await WaitForSeconds{0.1f};
    moveHome(objects_Right[i], 0.1f);
    // A shorter left list leaves the right element without a partner rather than failing.
    if (i < objects_Left.size()) moveHome(objects_Left[i], 0.1f);
  }
}
