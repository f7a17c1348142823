/*
 * Builds two dialogs on a canvas that the caller supplies and returns references to their parts
 * for further binding. The exit dialog hides itself on STAY and gives QUIT no action, so the
 * caller must bind one. The video offer instead sends its buttons to operations on the owner,
 * named by strings that the compiler cannot check.
 */
#include "scenes/menu_dialogs.h"

#include "game/flow/Typing.h"
#include "platform/ui/focus_marks.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;

namespace scenes {

ExitDialog addExitDialog(Object& canvas) {
  kit::Dialog d = kit::dialog(canvas, "Exit", "EXIT", "Do you really want to leave Skypark?", {1000.0f, 560.0f});
  Button& stay = kit::dialogButton(d, "Stay", "STAY", kit::Tone::Confirm, 0, 2);
  stay.bindSetActive(d.panel.root, false);
  Button& quit = kit::dialogButton(d, "Quit", "QUIT", kit::Tone::Cancel, 1, 2);
  return {d.panel.root, stay, quit};
}

WatchVideoOffer addWatchVideoOffer(Object& canvas, Component& owner, std::initializer_list<Button*> openers) {
  // The message starts empty because Typing fills it with kWatchVideoMessage after each opening
  // click.
  kit::Dialog d = kit::dialog(canvas, "WatchVideo", "FREE COINS", "", {1000.0f, 600.0f});
  kit::icon(d.panel.body, "Coin", kit::Icon::Video, {kit::anchor::kTop, {0.0f, -110.0f}, {110.0f, 110.0f}},
            kit::palette::kGold);
  // The message sits between the picture and the buttons.
  RectTransform& msg = kit::rectOf(d.message.object());
  msg.anchoredPosition = {0.0f, -10.0f};
  msg.sizeDelta.y = 150.0f;
  Button& no = kit::dialogButton(d, "NoThanks", "NO THANKS", kit::Tone::Cancel, 0, 2);
  Button& watch = kit::dialogButton(d, "Watch", "WATCH", kit::Tone::Confirm, 1, 2);
  auto& typing = d.message.object().addComponent<Typing>();
  typing.message = kWatchVideoMessage;
  typing.startdelay = 0.15f;
  for (Button* opener : openers) {
    // Each opener gets both actions; with an empty list nothing here opens the offer.
    opener->bind(owner, "WatchVideoPanel");
    opener->bind(typing, "TypeIn");
  }
  no.bind(owner, "WatchVideoPanelOff");
  watch.bind(owner, "RewardedVideo");
  // Focus starts on WATCH, while the back key acts through NO THANKS.
  watch.object().addComponent<DefaultFocus>();
  d.panel.root.addComponent<BackCloses>().closeButton = &no;
  return {d.panel.root, d.message, no, watch};
}

}  // namespace scenes
