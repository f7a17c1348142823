#include "systems.h"

#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/deferred_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/camera_shaker.h"
#include "platform/media/video_player.h"
#include "platform/net/http.h"
#include "platform/physics/physics_system.h"
#include "platform/render/particle_simulation.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_system.h"

using namespace sp;

namespace {

std::unique_ptr<AudioBackend> soundDevice() {
  std::string error;
  if (auto sdl = SdlMixerBackend::open(error)) return sdl;
  Log::warning("Audio: no sound device (" + error + "); playing silently");
  return std::make_unique<NullAudioBackend>();
}

// The device opens behind the first frame (or at the first sound), not before it.
std::unique_ptr<AudioBackend> audioBackend(bool headless) {
  if (headless) return std::make_unique<NullAudioBackend>();
  return std::make_unique<DeferredAudioBackend>(soundDevice);
}

}  // namespace

void installSystems(Engine& engine, const SystemsConfig& config) {
  engine.addSystem(std::make_unique<NetSystem>());
  engine.addSystem(std::make_unique<PhysicsSystem>());
  engine.addSystem(std::make_unique<UiSystem>());
  engine.addSystem(std::make_unique<FocusSystem>());
  engine.addSystem(std::make_unique<TweenSystem>());
  engine.addSystem(std::make_unique<ShakeSystem>());
  engine.addSystem(std::make_unique<ParticleSimulation>());
  engine.addSystem(std::make_unique<AudioSystem>(audioBackend(config.headless)));
  // A window shows what the decoder has ready; headless runs wait for it, so they repeat.
  engine.addSystem(std::make_unique<VideoSystem>(!config.headless));
  // A store that stops saving (a full disk) keeps retrying; the player hears of it once, and
  // once again when it saves.
  engine.onSavingChanged([](bool saved) { Toast::show(saved ? kSavedAgainToast : kCannotSaveToast); });
}
