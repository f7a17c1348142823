#pragma once
// A pool of particle effects that any component can play at a world position, each with an
// optional sound.
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace sp {
struct AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace sp

class EffectsManager : public sp::Component {
  SP_COMPONENT(EffectsManager)
 public:
  std::vector<sp::ParticleSystem*> effects;
  std::vector<std::shared_ptr<const sp::AudioClip>> effectClips;  // same index; may be empty

  static EffectsManager* Instance() { return _instanc; }
  void PlayEffect(int index, float pos_x, float pos_y, float pos_z);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  sp::AudioSource* effectSource = nullptr;
  static inline EffectsManager* _instanc = nullptr;
};
