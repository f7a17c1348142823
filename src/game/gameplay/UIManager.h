#pragma once
// The level run's heads-up display: coin total, pause menu, exit dialog, failed panel, the
// watch-video offer, and the end-of-run decision that loads the results scene.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class AudioSource;
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace sp

class UIManager : public sp::Component, public sp::SingleInstance<UIManager> {
  SP_COMPONENT(UIManager)
 public:
  sp::Object* pauseMenu = nullptr;
  sp::Object* loading = nullptr;
  sp::RectTransform* gameComplete = nullptr;  // parked off screen until the level is complete
  sp::RectTransform* gameFailed = nullptr;    // parked off screen until the run fails
  sp::Object* exitpanel = nullptr;
  sp::Object* WatchvideoPanel = nullptr;      // first child: the animated body
  sp::CanvasGroup* controls = nullptr;
  sp::Image* parkignImage = nullptr;
  bool isPause = false;
  bool gameOver = false;
  bool endPosition = false;
  sp::AudioSource* soundSource = nullptr;
  sp::AudioSource* musicSource = nullptr;  // the button sound
  sp::Text* Earningtext = nullptr;

  void pauseFunction();
  void ResumeFun();
  void MenuFun();
  void RestartFun();
  void Yes();
  void No();
  void BackButton();
  void StartDrive();
  void WatchVideoPanel();
  void WatchVideoPanelOff();
  void RewardedVideo();
  void FailedFunction();
  void GameCalculation();

  bool isExitOpen() const { return isExit; }
  // The run has ended (results loading) or been left (a menu or restart load started).
  bool runOver() const { return runOver_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void gatedLoad(const char* scene);

  bool isExit = false;
  bool runOver_ = false;
};
