#pragma once
// The results scene's controller: reads the outcome the HUD left in "GameOver", shows the
// level-complete or crash panel, unlocks the next level after completing the newest one, adds
// the run's coins to the total, asks for a rating on a schedule, and offers next, restart and
// home, each after asking for its ad. The back key goes home.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class AudioSource;
class Object;
}  // namespace sp

class GameOver : public sp::Component, public sp::SingleInstance<GameOver> {
  SP_COMPONENT(GameOver)
 public:
  sp::Object* Stars = nullptr;
  sp::Object* crash = nullptr;
  sp::Object* levelComplete = nullptr;
  sp::Object* loading = nullptr;
  sp::Object* nextButton = nullptr;  // carries a Button and a BubbleFast pulse
  sp::Object* restart = nullptr;     // carries a BubbleFast pulse
  sp::AudioSource* source = nullptr;

  void NextBtnFun();
  void RestartBtnFun();
  void HomeBtnFun();
  void RateUsNow();
  void RateLater();
  void AfterRateEffect();

  // The levels after which a player who chose "rate now" is asked again.
  static bool ratePromptLevel(int level);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  sp::Routine ratePrompt();
  void gatedLoad(const char* scene);
};
