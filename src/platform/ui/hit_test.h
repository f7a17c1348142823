#pragma once
// Which element a pointer lands on: the topmost raycast target under it. Targets are enabled
// Images with raycastTarget, RawImages and Buttons, on objects whose canvas groups block
// raycasts. A target inside a button hands the pointer to that button.
#include <vector>

#include "platform/ui/ui_tree.h"

namespace sp {

class Button;

struct Hit {
  const UiNode* node = nullptr;  // the target hit, or nullptr
  Button* button = nullptr;      // the button it belongs to, whether or not it is interactable
  bool buttonInteractable = false;
};

Hit hitTest(const std::vector<UiNode>& nodes, Vec2 windowPoint);

}  // namespace sp
