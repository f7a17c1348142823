/*
 * Composes one offset and scale per element, going down the tree from its canvas to window pixels.
 * placementOf starts with placeCanvas for the outermost canvas, then applies placeChild once for
 * each object on the way to the element.
 */
#include "platform/ui/layout.h"

#include <cmath>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"

namespace sp {

Vec2 Placement::toLayout(Vec2 window) const {
  // An axis scaled to zero has no inverse, so it gives 0 instead of dividing by zero.
  return {scale.x != 0 ? (window.x - offset.x) / scale.x : 0.0f, scale.y != 0 ? (window.y - offset.y) / scale.y : 0.0f};
}

Rect Placement::windowRect() const {
  const Vec2 a = toWindow({rect.x, rect.y});
  const Vec2 b = toWindow({rect.x + rect.width, rect.y + rect.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 Placement::windowCenter() const { return toWindow({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}); }

Placement placeCanvas(const Canvas& canvas, Vec2 window) {
  const Rect area = viewArea(window);
  const Vec2 size = canvas.size(window);
  return Placement{Rect{0, 0, size.x, size.y}, Vec2{area.x, area.y}, Vec2{canvas.scaleFactor(window)}};
}

Placement placeChild(const Placement& parent, const Object& child) {
  Placement p = parent;
  Vec2 pivot{0.5f, 0.5f};
  if (const auto* rt = child.getComponent<RectTransform>()) {
    p.rect = rt->layout(parent.rect);
    pivot = rt->pivot;
  }
  // Scale about the pivot: point' = c + k (point - c), composed into the window mapping.
  const Vec3 s3 = child.transform().localScale();
  const Vec2 k{s3.x, s3.y};
  if (k != Vec2{1.0f}) {
    // Pivot y counts upwards and layout y downwards, hence 1 - pivot.y. The new offset keeps c
    // fixed: with parent offset 0 and scale 1, c = 100 and k = 0.5 give offset 50, so 100 stays at
    // 100 and 140 goes to 120.
    const Vec2 c{p.rect.x + pivot.x * p.rect.width, p.rect.y + (1.0f - pivot.y) * p.rect.height};
    p.offset = parent.offset + parent.scale * (c - k * c);
    p.scale = parent.scale * k;
  }
  return p;
}

Canvas* rootCanvas(const Object& element) {
  Canvas* found = nullptr;
  for (const Object* o = &element; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) found = c;
  return found;
}

std::optional<Placement> placementOf(const Object& element, Vec2 window) {
  Canvas* canvas = rootCanvas(element);
  if (!canvas) return std::nullopt;
  std::vector<const Object*> chain;
  // Gathered from the element upwards and applied in reverse, since each placement needs its
  // parent's.
  for (const Object* o = &element; o != &canvas->object(); o = o->parent()) chain.push_back(o);
  Placement p = placeCanvas(*canvas, window);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = placeChild(p, **it);
  return p;
}

}  // namespace sp
