#pragma once
// What a scene tells the keyboard and gamepad focus (focus_system.h) about its interface:
// which button comes first when a screen or dialog opens, which overlays the back key closes
// (or may not leave), and where the keys belong to the game rather than to the menus.
#include "platform/core/component.h"

namespace sp {

class Button;

// On a button: the one focused when its screen or dialog opens (the first in reading order
// among the marked ones that can be reached; without any, the first reachable button).
class DefaultFocus : public Component {
  SP_COMPONENT(DefaultFocus)
};

// On an overlay's root: while it is open and nothing covers it, the back key closes it by
// pressing closeButton (so the screen's own close operations run), or hides the overlay when
// there is no button; while its close button is not shown (a promo video's, until it may be
// closed) the key does nothing, as a tap could not close it either. The back key then reaches
// nothing else that frame.
class BackCloses : public Component {
  SP_COMPONENT(BackCloses)
 public:
  Button* closeButton = nullptr;
};

// On an overlay's root that the back key cannot leave (the loading screen: the load goes on):
// while it is open and nothing covers it, the back key does nothing at all.
class BackIgnored : public Component {
  SP_COMPONENT(BackIgnored)
};

// On an element shown while the player drives: as long as it is active and uncovered, arrows,
// Tab, Return and Space drive the game and move no menu focus.
class KeysPlayGame : public Component {
  SP_COMPONENT(KeysPlayGame)
};

}  // namespace sp
