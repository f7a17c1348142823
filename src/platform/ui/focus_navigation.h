#pragma once
// Where the keyboard and gamepad focus may go, worked out from the interface as drawn: the
// buttons a tap could reach, the neighbour in an arrow's direction, the reading order that Tab
// follows, and whether an element is covered by a panel drawn above it.
#include <vector>

#include "platform/core/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace sp {

class Button;

struct FocusTarget {
  Button* button = nullptr;
  Rect rect;  // window pixels
  Vec2 centre() const { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }
};

// Buttons that a tap at their centre would press: enabled, interactable, centred inside the
// window and not covered there. Hold controls (pedals, steering arrows) are left out: a key
// press cannot hold them. In draw order.
std::vector<FocusTarget> reachableButtons(const std::vector<UiNode>& nodes, Vec2 window);

// Whether a later element that catches pointers spans the whole of nodes[index] (its part inside
// the window): the veil of a panel opened above it. Its own children never cover it.
bool isCovered(const std::vector<UiNode>& nodes, size_t index, Vec2 window);

enum class FocusDirection { Up, Down, Left, Right };

// The target to move to from targets[from]: the nearest one lying that way (in its row or column,
// or within a cone of about 70 degrees), favouring those in the same row or column; with none
// that way, the far end on the other side (wrapping around). -1 when there is none.
int neighbour(const std::vector<FocusTarget>& targets, int from, FocusDirection direction);

// Indices of the targets top to bottom, rows left to right (a row: targets whose centres lie
// within half a height of the row's first one).
std::vector<int> readingOrder(const std::vector<FocusTarget>& targets);

}  // namespace sp
