#pragma once
// Where interface elements land in the window. Every element has a layout space (the reference
// pixels of its canvas, y down) and a mapping from that space to window pixels; an element's
// local scale (the punch animations) scales it and its children about its pivot.
#include <optional>

#include "platform/core/math.h"
#include "platform/core/rect_transform.h"

namespace sp {

class Canvas;
class Object;

struct Placement {
  Rect rect;           // the element's rectangle in its layout space
  Vec2 offset{0.0f};   // layout space -> window: window = offset + scale * point
  Vec2 scale{1.0f};

  Vec2 toWindow(Vec2 p) const { return offset + scale * p; }
  Vec2 toLayout(Vec2 window) const;
  // The rectangle in window pixels (normalised when a scale is negative).
  Rect windowRect() const;
  Vec2 windowCenter() const;
};

// The canvas fills its area of the window (viewArea).
Placement placeCanvas(const Canvas& canvas, Vec2 window);
// A child inside its parent: by its RectTransform, or stretched over the parent without one.
Placement placeChild(const Placement& parent, const Object& child);
// The canvas that an element belongs to: the outermost one above it (or on it). A canvas below
// another is laid out as an ordinary element.
Canvas* rootCanvas(const Object& element);
// The element's placement, walking up to its canvas; nullopt when it is not under one.
std::optional<Placement> placementOf(const Object& element, Vec2 window);

}  // namespace sp
