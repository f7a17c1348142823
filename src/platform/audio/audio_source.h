#pragma once
// A sound on an object. Deactivating the object (or disabling the source) stops it; activating
// it plays the clip when playOnAwake is set. Playing needs an installed AudioSystem.
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace sp {

class AudioSource : public Component {
  SP_COMPONENT(AudioSource)
 public:
  // The system keeps a pointer to a playing source, so a source lets go of it when it goes,
  // whatever the order of teardown.
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1, times the listener volume
  bool mute = false;    // keeps playing, silently
  bool loop = false;
  bool playOnAwake = true;

  // Plays the clip from its start, cutting off a play in progress. Does nothing without a clip,
  // or while the source is disabled or its object inactive.
  void play();
  void stop();
  bool isPlaying() const;
  // Plays started since the source was created.
  int playCount() const { return playCount_; }
  // The backend's voice of the current play, 0 when there is none.
  VoiceId voice() const { return voice_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  float effectiveVolume(float listenerVolume) const;

  VoiceId voice_ = 0;
  int playCount_ = 0;
  bool gone_ = false;  // a click in the teardown of its scene must not start it again
};

// The listener's volume scales every sound of the game (0 silences it).
struct AudioListener {
  static float volume();
  static void setVolume(float volume);
};

}  // namespace sp
