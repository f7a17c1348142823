#include "platform/core/rect_transform.h"

namespace sp {

Rect RectTransform::layout(const Rect& parent) const {
  // Anchors are measured from the parent's bottom-left; the result is top-left based.
  const float ax0 = anchorMin.x * parent.width, ax1 = anchorMax.x * parent.width;
  const float ay0 = anchorMin.y * parent.height, ay1 = anchorMax.y * parent.height;
  const float w = (ax1 - ax0) + sizeDelta.x;
  const float h = (ay1 - ay0) + sizeDelta.y;
  // The pivot sits at the pivot-weighted point between the anchors, moved by anchoredPosition.
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  const float left = px - w * pivot.x;
  const float bottom = py - h * pivot.y;
  return Rect{parent.x + left, parent.y + parent.height - (bottom + h), w, h};
}

}  // namespace sp
