/*
 * Builds the loading overlay and the LoadingManager that drives it, in one of two forms: the kit's
 * full-screen look under a canvas, or bare scene objects when there is no parent. Both forms fill
 * the same manager fields and bind the continue button to SwitchScene, so callers can treat the
 * result alike.
 */
#include "scenes/loading_screen.h"

#include <string>

#include "game/flow/LoadingManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/focus_marks.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;

namespace scenes {

LoadingScreen addLoadingScreen(Scene& scene, Object* parent, bool visible) {
  if (parent) {
    // On a canvas: the kit's full-screen overlay, with the same element names.
    kit::LoadingScreen look = kit::loadingScreen(*parent, "Loading", 4, visible);
    // Under way, a load goes on: the back key reaches no screen below it.
    look.root.addComponent<BackIgnored>();
    // The manager's object is a sibling of the overlay, not a child, so hiding the overlay does
    // not deactivate it.
    auto& mgr = scene.createObject("LoadingManager", parent).addComponent<LoadingManager>();
    // look is a local, but its references name objects in the scene, so these addresses stay good
    // after the return.
    mgr.loadingBar = &look.bar;
    mgr.loadingText = &look.percent;
    mgr.loadingimage = &look.indicator;
    mgr.loadingImages = look.frames;
    mgr.LoadButton = &look.continueButton;
    mgr.LoadButton->bind(mgr, "SwitchScene");
    return {&look.root, &mgr};
  }
  Object& overlay = scene.createObject("Loading", parent);
  overlay.setActive(visible);
  Object& mgrObj = scene.createObject("LoadingManager", parent);
  auto& mgr = mgrObj.addComponent<LoadingManager>();
  Object& bar = overlay.createChild("Bar");
  mgr.loadingBar = &bar.addComponent<Slider>();
  Object& text = overlay.createChild("Percent");
  mgr.loadingText = &text.addComponent<Text>();
  mgr.loadingText->text = "0 %";
  Object& indicator = overlay.createChild("Indicator");
  mgr.loadingimage = &indicator;
  for (int i = 0; i < 4; ++i)
    mgr.loadingImages.push_back(&indicator.createChild("Frame" + std::to_string(i)).addComponent<Image>());
  Object& button = overlay.createChild("Continue");
  mgr.LoadButton = &button.addComponent<Button>();
  mgr.LoadButton->bind(mgr, "SwitchScene");
  // Starts hidden, as the kit's continue button does.
  button.setActive(false);
  return {&overlay, &mgr};
}

}  // namespace scenes
