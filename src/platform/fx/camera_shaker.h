#pragma once
// Shakes the camera it sits on. ShakeSystem applies the offsets once a frame, after every
// after-frame update (so after any camera rig has placed the camera) and before rendering.
// The offsets go on top of the object's local pose and come off again the next frame, whether
// or not something else moved the camera meanwhile.
#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/system.h"
#include "platform/fx/shake.h"

namespace sp {

class CameraShaker : public Component {
  SP_COMPONENT(CameraShaker)
 public:
  // The live shaker enabled last, or nullptr.
  static CameraShaker* instance();

  // One shake: magnitude, roughness, fade-in and fade-out seconds, on scaled time.
  fx::Shake& shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
  size_t activeShakes() const { return shaker_.count(); }
  Vec3 positionOffset() const { return shaker_.positionOffset(); }
  Vec3 rotationOffset() const { return shaker_.rotationOffset(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ShakeSystem;
  static std::vector<CameraShaker*>& live();
  void apply(float dt);
  // The pose without shake: ours from last frame if nobody moved the camera since.
  void takeRestPose();

  fx::Shaker shaker_;
  bool applied_ = false;
  Vec3 restPosition_{0.0f}, shakenPosition_{0.0f};
  Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f}, shakenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class ShakeSystem : public System {
 public:
  void advance(Engine& engine) override;
};

}  // namespace sp
