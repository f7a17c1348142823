#pragma once
// The interface as drawn and hit: every active element under a canvas, flattened in draw order.
// Canvases go by sort order (equal orders keep scene order); inside a canvas a parent comes
// before its children and later siblings come after earlier ones, so later means on top.
#include <vector>

#include "platform/ui/layout.h"

namespace sp {

class Engine;
class Object;

struct UiNode {
  Object* object = nullptr;
  int parent = -1;  // index in the list; -1 for a canvas
  Placement placement;
  // Inherited from the canvas groups above, this object's included.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

std::vector<UiNode> collectUi(const Engine& engine, Vec2 window);

}  // namespace sp
