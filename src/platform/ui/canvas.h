#pragma once
// The root of an interface tree. Elements below it are laid out in reference pixels of a
// landscape 1920x1080 screen and scaled to the window, so a layout authored once fits phones and
// desktops alike. Canvases draw and receive pointers in sort order (higher on top).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {

class Canvas : public Component {
  SP_COMPONENT(Canvas)
 public:
  static constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};

  Vec2 referenceResolution = kReferenceResolution;
  // 0 fits the width, 1 the height; in between blends the two logarithmically.
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  // Window pixels per reference pixel for a window of that size.
  float scaleFactor(Vec2 window) const;
  // The canvas's own size in reference pixels for that window (window / scaleFactor).
  Vec2 size(Vec2 window) const;
};

}  // namespace sp
