#pragma once
// Loads a scene in the background behind a progress bar and percentage, with a small looping
// image strip; a gated load waits for the continue button before the new scene replaces the old.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/single_instance.h"
#include "platform/ui/widgets.h"

class LoadingManager : public sp::Component, public sp::SingleInstance<LoadingManager> {
  SP_COMPONENT(LoadingManager)
 public:
  std::vector<sp::Image*> loadingImages;
  sp::Slider* loadingBar = nullptr;
  sp::Text* loadingText = nullptr;
  sp::Button* LoadButton = nullptr;
  sp::Object* loadingimage = nullptr;

  void LoadLevel(std::string name);
  void LoadLevelSplash(std::string name);
  void SwitchScene();
  void StartLoading();

  // The gated-load routine, which some callers start directly on the instance.
  sp::Routine LoadAsynchronously(std::string name);
  sp::Routine LoadAsynchronouslySplash(std::string name);

  // p: the engine's progress / 0.9, clamped; the text is p x 100 rounded half to even + " %".
  static float progressValue(float engineProgress);
  static std::string progressText(float p);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  sp::Routine frameRoutine();
  void showProgress(float engineProgress);

  std::shared_ptr<sp::AsyncOperation> operation;
};
