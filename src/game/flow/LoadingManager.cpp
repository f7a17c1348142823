/*
 * Loads scenes in coroutines that poll the engine's operation once per frame and copy its progress
 * into the bar and the text. LoadLevel runs the gated routine, which keeps its operation in a
 * member so that SwitchScene can release it later. LoadLevelSplash keeps its operation local and
 * lets the new scene activate by itself. Apart from both, start sets off a repeating call that
 * replays the image strip.
 */
#include "game/flow/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

using namespace sp;

namespace {
SP_OPERATIONS(LoadingManager, LoadLevel, LoadLevelSplash, SwitchScene, StartLoading);
}

void LoadingManager::awake() { claimInstance(); }

void LoadingManager::onDestroy() {
  releaseInstance();
}

void LoadingManager::start() {
  // A pass reveals one image every 0.5 seconds, so three images are up before the next pass hides
  // the strip again after 2 seconds.
  invokeRepeating("StartLoading", 0.02f, 2.0f, [this] { StartLoading(); });
}

void LoadingManager::StartLoading() {
  for (Image* img : loadingImages)
    if (img) img->object().setActive(false);
  startRoutine("frameRoutine", frameRoutine());
}

Routine LoadingManager::frameRoutine() {
  for (size_t i = 0; i < loadingImages.size(); ++i) {
    co_await WaitForSeconds{0.5f};
    if (loadingImages[i]) loadingImages[i]->object().setActive(true);
  }
}

float LoadingManager::progressValue(float engineProgress) {
  // An engine value of 0.9 stands for a full bar: 0.45 gives 0.5, and anything from 0.9 up gives
  // 1.
  return std::clamp(engineProgress / 0.9f, 0.0f, 1.0f);
}

// For example, 0.125 becomes 12.5 and is shown as "12 %".
std::string LoadingManager::progressText(float p) {
  // nearbyint under the default rounding mode rounds halves to even.
  return std::to_string(static_cast<int>(std::nearbyint(p * 100.0f))) + " %";
}

void LoadingManager::showProgress(float engineProgress) {
  const float p = progressValue(engineProgress);
  if (loadingBar) loadingBar->setValue(p);
  if (loadingText) loadingText->text = progressText(p);
}

void LoadingManager::LoadLevel(std::string name) { startRoutine(LoadAsynchronously(std::move(name))); }

void LoadingManager::LoadLevelSplash(std::string name) {
  startRoutine(LoadAsynchronouslySplash(std::move(name)));
}

Routine LoadingManager::LoadAsynchronously(std::string name) {
  operation = engine().loadSceneAsync(name);
  // Set before the first wait, so the scene cannot take over before SwitchScene allows it.
  operation->allowSceneActivation = false;
  while (!operation->isDone) {
    showProgress(operation->progress);
    if (operation->progress >= 0.9f) {
      if (loadingimage) loadingimage->setActive(false);
      if (LoadButton) LoadButton->object().setActive(true);
    }
    co_await NextFrame{};
  }
}

Routine LoadingManager::LoadAsynchronouslySplash(std::string name) {
  auto op = engine().loadSceneAsync(name);
  while (!op->isDone) {
    showProgress(op->progress);
    co_await NextFrame{};
  }
}

void LoadingManager::SwitchScene() {
  // Does nothing until a gated load has begun.
  if (operation) operation->allowSceneActivation = true;
}
