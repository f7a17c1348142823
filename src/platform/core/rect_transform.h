#pragma once
// Layout of an interface element inside its parent's rectangle, in reference pixels of the
// canvas: anchors (0..1 of the parent), pivot (0..1 of itself), the anchored position of the
// pivot relative to the anchors, and the size beyond the anchors' span.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // y grows downwards, from the top-left
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
  SP_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};  // +y is up, as in the usual interface convention
  Vec2 sizeDelta{100.0f, 100.0f};

  // Stretches over the whole parent.
  void fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // The element's rectangle given its parent's, before the transform's scale is applied.
  Rect layout(const Rect& parent) const;
};

}  // namespace sp
