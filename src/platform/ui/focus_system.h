#pragma once
// Menus by keyboard and gamepad. Whenever it is needed (a navigation key, drawing the ring, a
// script asking) the focus settles on a button the player can reach: it stays where it is while
// that button can be reached; a button covered by a dialog is remembered and focused again once
// the dialog is gone; otherwise the screen's or dialog's DefaultFocus button, otherwise the
// first in reading order.
// The arrow keys (the d-pad) move it to the nearest button that way, Tab and Shift+Tab go
// through every reachable button in reading order, and Return, Space (the A button) press it as a
// tap would. Held arrows and Tab repeat. The back key first closes the topmost uncovered
// BackCloses overlay, or is dropped under an uncovered BackIgnored one; only with none open
// does it reach the screen's own back rule.
//
// A ring is drawn around the focused button while the keys are in use: from the start on a
// desktop, after the first key press on a phone; a mouse click or touch hides it (the focus
// moves to the button it pressed), and the next key press shows it again without acting. While a KeysPlayGame element is uncovered nothing
// is focused and the keys drive.
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/ui/ui_tree.h"

namespace sp {

class Button;
class Input;

class FocusSystem : public System {
 public:
  FocusSystem();
  ~FocusSystem() override;

  // The installed system, or nullptr.
  static FocusSystem* of(Engine& engine);

  // The focused button after settling on the interface as it is now, or nullptr.
  Button* focused(Engine& engine);
  bool ringShown() const { return ringShown_; }

  void beginFrame(Engine& engine) override;
  void objectDestroyed(Object& object) override;

 private:
  std::vector<UiNode> nodes(Engine& engine) const;
  Vec2 window(Engine& engine) const;
  void followPointer(Engine& engine);
  // Whether an overlay took the back key.
  bool backToTopOverlay(Engine& engine);
  bool keysPlayGame(const std::vector<UiNode>& nodes, Vec2 window) const;
  void settle(Engine& engine);
  bool navigationKey(Input& in, std::string& key, double now);
  void act(Engine& engine, const std::string& key);
  void drawRing(class DrawList2D& list, Vec2 screen, double now) const;

  Button* focus_ = nullptr;
  std::vector<Button*> covered_;  // focused before a dialog covered them, most recent last
  bool chosenByDefault_ = false;  // focus_ was picked for the player, who has not moved it since
  bool ringShown_ = true;
  bool platformKnown_ = false;
  std::string held_;  // the navigation key held for repeats
  double nextRepeat_ = 0.0;
  int overlayHandle_ = 0;
};

}  // namespace sp
