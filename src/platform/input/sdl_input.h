#pragma once
// Feeds SDL's events into the input state before each frame: keys by SDL's
// key names, mouse, touch (as touches and as the pointer), the first game controller's sticks
// and triggers as axes, the accelerometer where the device has one, and quit requests.
#include <functional>
#include <string>

#include "platform/input/accelerometer.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace sp {

class Input;

// Whether SDL names a key so, in its own spelling ("Escape", "Up", "A"): the names pumped
// events carry and the game compares with.
bool isKeyName(const std::string& name);

class SdlInput {
 public:
  // Every event is offered to onEvent first (the window takes F11 and resizes); true consumes it.
  explicit SdlInput(std::function<bool(const SDL_Event&)> onEvent = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  // Called before each frame; returns false once the player asked to quit.
  bool pump(Input& input);

 private:
  bool handle(Input& in, const SDL_Event& e);
  std::function<bool(const SDL_Event&)> onEvent_;
  SDL_GameController* pad_ = nullptr;
  Accelerometer accel_;
};

}  // namespace sp
