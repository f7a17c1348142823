#pragma once
// The main menu: play, settings, exit confirmation, the first-launch privacy notice, links, the
// rate dialog and the two rewarded-video offers. Operations are bound to the menu's buttons.
#include <string>

#include "platform/core/component.h"

namespace sp {
class AudioSource;
class Object;
class Text;
}  // namespace sp

class MainMenuScript : public sp::Component {
  SP_COMPONENT(MainMenuScript)
 public:
  sp::Object* settingsPanel = nullptr;
  sp::Object* exitPanel = nullptr;
  sp::Object* privacyPolicyPanel = nullptr;
  sp::Object* WatchVideo = nullptr;
  sp::Object* HandImage = nullptr;
  sp::AudioSource* MusicButton = nullptr;
  sp::Object* Loading = nullptr;
  sp::Text* Earningtext = nullptr;
  // Carries the (disabled as authored) entrance animation.
  sp::Object* MainAnim = nullptr;

  bool isExit = false;
  bool isSettingsPanel = false;
  bool isPrivacyPolicy = false;
  // The privacy panel's visibility before the stored answer is consulted.
  static inline bool PPrivacy = true;

  void Play();
  void SettignsPanelTrue();
  void SettignsPanelFalse();
  void ExitFun();
  void NoQuit();
  void YesExit();
  void PrivacyPolicyShowPanel();
  void PrivacyPolicyHidePanel();
  void PrivacyPolicy(std::string pp);
  void MoreApps(std::string moreApps);
  void RateUsFunc();
  void WatchVideoPanel();
  void WatchVideoPanelOff();
  void RewardedVideo();
  void DoubleReward();

 protected:
  void start() override;
  void update() override;

 private:
  void handleBackKey();
  void enableEntranceAnimation();
};
