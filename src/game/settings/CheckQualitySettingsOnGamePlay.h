#pragma once
// Applies the stored settings to the gameplay scene when it starts: sound and music sources,
// the main camera's post-processing, and the sun's shadow mode.
#include "platform/core/component.h"

namespace sp {
class Light;
class Object;
}  // namespace sp

class CheckQualitySettingsOnGamePlay : public sp::Component {
  SP_COMPONENT(CheckQualitySettingsOnGamePlay)
 public:
  sp::Light* directionalLight = nullptr;
  sp::Object* soundSource = nullptr;
  sp::Object* musicSource = nullptr;

  void CheckSettings();

 protected:
  void start() override;
};
