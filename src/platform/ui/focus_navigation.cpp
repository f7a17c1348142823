/*
 * Works out focus movement from the node list and window size passed in, keeping no state between
 * calls. reachableButtons turns nodes into targets in window pixels; neighbour and readingOrder
 * then answer with indices into that target list, so an index is stale once the list is rebuilt.
 * Nodes have to be in draw order, with a higher index lying on top, and parent is an index into
 * the same list, negative at a root.
 */
#include "platform/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

Rect clipped(const Rect& r, Vec2 window) {
  const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  const float x1 = std::min(r.x + r.width, window.x), y1 = std::min(r.y + r.height, window.y);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

bool spans(const Rect& outer, const Rect& inner) {
  // Half a pixel of slack per edge absorbs rounding: an outer edge at 0.4 still spans an inner one
  // at 0.
  constexpr float kSlack = 0.5f;
  return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
         outer.x + outer.width >= inner.x + inner.width - kSlack && outer.y + outer.height >= inner.y + inner.height - kSlack;
}

// A Button with no picture that catches pointers does not count here, although hitTest accepts it
// as a target.
bool catchesPointers(const UiNode& n) {
  if (!n.blocksRaycasts) return false;
  const Object& o = *n.object;
  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* raw = o.getComponent<RawImage>(); raw && raw->enabled()) return true;
  return false;
}

// A node counts as below itself, which keeps an element from covering itself.
bool isBelow(const std::vector<UiNode>& nodes, size_t node, size_t ancestor) {
  for (int i = static_cast<int>(node); i >= 0; i = nodes[static_cast<size_t>(i)].parent)
    if (static_cast<size_t>(i) == ancestor) return true;
  return false;
}

// Along the direction, and how far apart the two are across it (0 when they overlap there).
struct Offset {
  float along = 0.0f;
  float gap = 0.0f;
  float across = 0.0f;
};

Offset offset(const FocusTarget& from, const FocusTarget& to, FocusDirection d) {
  const Vec2 a = from.centre(), b = to.centre();
  const bool horizontal = d == FocusDirection::Left || d == FocusDirection::Right;
  const float sign = d == FocusDirection::Right || d == FocusDirection::Down ? 1.0f : -1.0f;
  Offset o;
  // Window y grows downward, so Down is positive like Right, and a target lying the wanted way
  // gets a positive along.
  o.along = sign * (horizontal ? b.x - a.x : b.y - a.y);
  const float lo1 = horizontal ? from.rect.y : from.rect.x, hi1 = lo1 + (horizontal ? from.rect.height : from.rect.width);
  const float lo2 = horizontal ? to.rect.y : to.rect.x, hi2 = lo2 + (horizontal ? to.rect.height : to.rect.width);
  // Ranges 0 to 40 and 60 to 100 give a gap of 20; overlapping ranges give negative differences,
  // which the 0 replaces.
  o.gap = std::max({lo2 - hi1, lo1 - hi2, 0.0f});
  o.across = std::abs(horizontal ? b.y - a.y : b.x - a.x);
  return o;
}

}  // namespace

bool isCovered(const std::vector<UiNode>& nodes, size_t index, Vec2 window) {
  const Rect own = clipped(nodes[index].placement.windowRect(), window);
  for (size_t j = index + 1; j < nodes.size(); ++j) {
    const UiNode& n = nodes[j];
    // One element has to span the whole area by itself; several that cover it only together do not
    // count.
    if (n.parent < 0 || !catchesPointers(n) || isBelow(nodes, j, index)) continue;
    if (spans(n.placement.windowRect(), own)) return true;
  }
  return false;
}

std::vector<FocusTarget> reachableButtons(const std::vector<UiNode>& nodes, Vec2 window) {
  // Everything before the last veil over the whole window is under it; only its own elements
  // and those after it need a hit test.
  const Rect screen{0.0f, 0.0f, window.x, window.y};
  // With no veil this stays 0, the skip below never applies and every node is considered.
  size_t veil = 0;
  for (size_t i = nodes.size(); i-- > 0;)
    if (nodes[i].parent >= 0 && catchesPointers(nodes[i]) && spans(nodes[i].placement.windowRect(), screen)) {
      veil = i;
      break;
    }
  std::vector<FocusTarget> out;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    // The veil's ancestors come earlier in the list but are kept, since a veil inside a button
    // hands its hits to that button.
    if (i < veil && !isBelow(nodes, veil, i)) continue;
    auto* b = n.object->getComponent<Button>();
    if (!b || !b->enabled() || !b->interactable || !n.interactable || !b->onPointerDown.empty()) continue;
    const Rect r = n.placement.windowRect();
    const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (r.width <= 0.0f || r.height <= 0.0f || c.x < 0.0f || c.y < 0.0f || c.x >= window.x || c.y >= window.y) continue;
    const Hit hit = hitTest(nodes, c);
    // Another button on top at the centre, or one nested there, makes the hit resolve elsewhere
    // and rules this one out.
    if (hit.button != b || !hit.buttonInteractable) continue;
    out.push_back({b, r});
  }
  return out;
}

int neighbour(const std::vector<FocusTarget>& targets, int from, FocusDirection direction) {
  if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
  const FocusTarget& here = targets[static_cast<size_t>(from)];
  int best = -1, wrap = -1;
  float bestScore = std::numeric_limits<float>::max(), wrapGap = bestScore, wrapAlong = 0.0f;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    const Offset o = offset(here, targets[static_cast<size_t>(i)], direction);
    if (o.along > 1.0f && (o.gap <= 0.0f || o.across <= 3.0f * o.along)) {
      // Nearest that way, within a cone; one in the same row (or column) beats a closer one
      // beside it.
      const float score = o.along + 1.5f * o.gap + 0.5f * o.across;
      // A target 100 ahead in line scores 100; one 80 ahead with gap 20 and across 60 scores 80 +
      // 30 + 30 = 140 and loses.
      if (score < bestScore) bestScore = score, best = i;
    } else if (o.along < -1.0f && (o.gap <= 0.0f || o.across <= 3.0f * -o.along)) {
      // Wrapping: the same row first, then its far end.
      const float gap = std::round(o.gap);
      // Rounded gaps let targets tie despite fractional layout, and the tie goes to the one
      // farthest behind.
      if (gap < wrapGap || (gap == wrapGap && -o.along > wrapAlong)) wrapGap = gap, wrapAlong = -o.along, wrap = i;
    }
  }
  return best >= 0 ? best : wrap;
}

std::vector<int> readingOrder(const std::vector<FocusTarget>& targets) {
  std::vector<int> byY(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) byY[i] = static_cast<int>(i);
  const auto cy = [&](int i) { return targets[static_cast<size_t>(i)].centre().y; };
  const auto cx = [&](int i) { return targets[static_cast<size_t>(i)].centre().x; };
  std::stable_sort(byY.begin(), byY.end(), [&](int a, int b) { return cy(a) < cy(b); });
  std::vector<int> out;
  size_t rowStart = 0;
  // The extra pass at i == size writes out the last row.
  for (size_t i = 0; i <= byY.size(); ++i) {
    const FocusTarget* first = rowStart < byY.size() ? &targets[static_cast<size_t>(byY[rowStart])] : nullptr;
    if (i < byY.size()) {
      const FocusTarget& t = targets[static_cast<size_t>(byY[i])];
      // With heights of 100 and a first centre at 200, a centre at 240 joins the row and one at
      // 260 starts the next. Measuring from the first keeps a slanting line of buttons from
      // chaining into one row.
      if (t.centre().y <= first->centre().y + std::min(first->rect.height, t.rect.height) * 0.5f) continue;
    }
    std::stable_sort(byY.begin() + static_cast<long>(rowStart), byY.begin() + static_cast<long>(i),
                     [&](int a, int b) { return cx(a) < cx(b); });
    out.insert(out.end(), byY.begin() + static_cast<long>(rowStart), byY.begin() + static_cast<long>(i));
    rowStart = i;
  }
  return out;
}

}  // namespace sp
