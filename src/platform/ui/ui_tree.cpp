/*
 * Flattens the scene's canvases into one list of nodes that carry their placement and inherited
 * group state. collectUi() picks and sorts the outermost canvases, then walk() descends depth
 * first, building each child from its parent's finished node. A parent index therefore points to
 * an earlier entry.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

void applyGroup(const Object& o, UiNode& n) {
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can only be switched off on
    // the way down.
    n.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
}

void walk(Object& o, int parent, std::vector<UiNode>& out) {
  if (!o.activeSelf() || o.destroyPending()) return;
  // Valid only until the push_back below, which may move the storage; n takes all it needs first.
  const UiNode& up = out[static_cast<size_t>(parent)];
  UiNode n{&o, parent, placeChild(up.placement, o), up.alpha, up.interactable, up.blocksRaycasts};
  applyGroup(o, n);
  out.push_back(n);
  const int self = static_cast<int>(out.size()) - 1;
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), self, out);
}

}  // namespace

std::vector<UiNode> collectUi(const Engine& engine, Vec2 window) {
  // Outermost canvases only; one below another is an ordinary element of it.
  std::vector<Canvas*> canvases;
  engine.forEachActiveObject([&](Object& o) {
    auto* c = o.getComponent<Canvas>();
    if (c && c->enabled() && rootCanvas(o) == c) canvases.push_back(c);
  });
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiNode> out;
  for (Canvas* c : canvases) {
    Object& root = c->object();
    UiNode n{&root, -1, placeCanvas(*c, window)};
    applyGroup(root, n);
    out.push_back(n);
    const int self = static_cast<int>(out.size()) - 1;
    for (size_t i = 0; i < root.childCount(); ++i) walk(*root.child(i), self, out);
  }
  return out;
}

}  // namespace sp
