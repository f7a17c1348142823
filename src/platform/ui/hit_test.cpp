/*
 * Walks the nodes from last drawn to first and stops at the first raycast target containing the
 * point, so whatever lies beneath gets nothing, even when the target belongs to no button. The
 * node pointer returned points into the caller's list and must not outlive it.
 */
#include "platform/ui/hit_test.h"

#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

bool isTarget(const Object& o) {
  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* raw = o.getComponent<RawImage>(); raw && raw->enabled()) return true;
  if (auto* b = o.getComponent<Button>(); b && b->enabled()) return true;
  return false;
}

}  // namespace

Hit hitTest(const std::vector<UiNode>& nodes, Vec2 windowPoint) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->parent < 0 || !it->blocksRaycasts || !isTarget(*it->object)) continue;
    const Rect r = it->placement.windowRect();
    if (r.width <= 0.0f || r.height <= 0.0f || !r.contains(windowPoint)) continue;  // scaled to nothing
    Hit hit{&*it};
    // The nearest enabled button at or above the target, within its canvas.
    for (const UiNode* n = &*it; n && n->parent >= 0; n = &nodes[static_cast<size_t>(n->parent)]) {
      // A disabled button is passed over, but a non-interactable one ends the search, so no button
      // further up gets the press.
      if (auto* b = n->object->getComponent<Button>(); b && b->enabled()) {
        hit.button = b;
        hit.buttonInteractable = n->interactable && b->interactable;
        break;
      }
    }
    return hit;
  }
  return {};
}

}  // namespace sp
