#pragma once
// The root of an interface tree. Elements below it are laid out in reference pixels of a
// landscape 1920x1080 screen and scaled to the window, so a layout authored once fits phones and
// desktops alike. Canvases draw and receive pointers in sort order (higher on top).
//
// The canvas is never smaller than its reference: a window wider than 16:9 widens it (21:9
// phones), a narrower one makes it taller (4:3 tablets), so whatever fits 1920x1080 fits every
// shape, and elements anchored to an edge follow that edge. A window narrower than 4:3 (a
// portrait phone) shows the interface in a centred 4:3 band across its width, letterboxed with
// the 3D view under it (viewArea).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/rect_transform.h"
#include "platform/render/view_area.h"

namespace sp {

class Canvas : public Component {
  SP_COMPONENT(Canvas)
 public:
  static constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};
  // The tallest a canvas gets (at 4:3), in reference pixels: things parked above the screen
  // wait beyond it.
  static constexpr float kTallestHeight = kReferenceResolution.x / kNarrowestAspect;

  Vec2 referenceResolution = kReferenceResolution;
  int sortOrder = 0;

  // Window pixels per reference pixel for a window of that size.
  float scaleFactor(Vec2 window) const;
  // The canvas's own size in reference pixels for that window (its area / scaleFactor).
  Vec2 size(Vec2 window) const;
};

}  // namespace sp
