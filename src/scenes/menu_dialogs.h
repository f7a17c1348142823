#pragma once
// Dialogs that more than one menu screen carries, built from the look kit. Each returns its
// buttons so that the screen binds its own operations; the dialogs themselves only hide.
//
//   "Exit" (inactive) / "Body" / "Message", "Buttons" / "Stay", "Quit"
//   "WatchVideo" (inactive) / "Body" / "Message", "Buttons" / "NoThanks", "Watch"
#include <initializer_list>

namespace sp {
class Button;
class Component;
class Object;
class Text;
}  // namespace sp

namespace scenes {

struct ExitDialog {
  sp::Object& root;
  sp::Button& stay;  // hides the dialog
  sp::Button& quit;
};
ExitDialog addExitDialog(sp::Object& canvas);

struct WatchVideoOffer {
  sp::Object& root;
  sp::Text& message;     // typed in when the offer opens
  sp::Button& noThanks;
  sp::Button& watch;
};
// The offer, wired to the screen's WatchVideoPanel / WatchVideoPanelOff / RewardedVideo
// operations on owner; each opener shows it and types its message in.
WatchVideoOffer addWatchVideoOffer(sp::Object& canvas, sp::Component& owner,
                                   std::initializer_list<sp::Button*> openers);

// The text the offer types in.
inline constexpr const char* kWatchVideoMessage = "Watch a short video and get 100 free coins!";

}  // namespace scenes
