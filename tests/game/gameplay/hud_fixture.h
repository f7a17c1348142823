#pragma once
// A headless engine with tweens and a minimal "Game Play" scene: the HUD with its panels and a
// loading manager. The scenes a run leads to are registered as empty stand-ins.
#include <functional>

#include "game/common/pref_keys.h"
#include "game/gameplay/UIManager.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/widgets.h"
#include "scenes/loading_screen.h"
#include "support/engine_fixture.h"

namespace sp::test {

class HudTest : public EngineTest {
 protected:
  HudTest() {
    engine().addSystem(std::make_unique<TweenSystem>());
    for (const char* name : {"Game Over", "Main Menu", "Level Selection"})
      engine().registerScene(name, [](Scene&) {});
  }

  // Builds a "Game Play" scene holding the HUD plus whatever extra adds, and runs one frame.
  UIManager& hudScene(std::function<void(Scene&)> extra = {}) {
    engine().registerScene("Game Play", [this, extra](Scene& s) {
      Object& canvas = s.createObject("Canvas");
      auto& hud = canvas.addComponent<UIManager>();
      hud.pauseMenu = &canvas.createChild("Pause");
      hud.pauseMenu->setActive(false);
      hud.exitpanel = &canvas.createChild("Exit");
      hud.exitpanel->setActive(false);
      hud.gameComplete = &canvas.createChild("Complete").addComponent<RectTransform>();
      hud.gameComplete->anchoredPosition = {0.0f, 1400.0f};
      hud.gameFailed = &canvas.createChild("Failed").addComponent<RectTransform>();
      hud.gameFailed->anchoredPosition = {0.0f, 1400.0f};
      hud.controls = &canvas.createChild("Controls").addComponent<CanvasGroup>();
      Object& marker = canvas.createChild("Marker");
      hud.parkignImage = &marker.addComponent<Image>();
      hud.parkignImage->fillAmount = 0.0f;
      marker.setActive(false);
      hud.Earningtext = &canvas.createChild("Coins").addComponent<Text>();
      hud.loading = scenes::addLoadingScreen(s, &canvas).overlay;
      if (extra) extra(s);
    });
    engine().loadSceneNow("Game Play");
    frames(1);
    return *UIManager::instance;
  }

  std::string scene() const { return engine_->activeScene()->name(); }
  PrefStore& prefs() { return engine().prefs(); }
};

}  // namespace sp::test
