/*
 * Turns SDL's event queue and the controller's current state into calls on Input. Each pump()
 * empties the queue, offering an event to onEvent_ first and passing it to handle() if it was not
 * consumed, then polls the stick, triggers and accelerometer. Controller buttons become key
 * presses and the first finger also acts as the left mouse button, so the game can read keys and
 * pointer alone.
 */
#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/input/input.h"

namespace sp {
namespace {

// Readings under 15% count as rest, so a stick that does not centre exactly causes no drift: 3277
// gives 0.10 and becomes 0, while 16384 gives 0.5. The clamp is for -32768, which lands just below
// -1.
float stick(Sint16 v) {
  const float f = static_cast<float>(v) / 32767.0f;
  return std::abs(f) < 0.15f ? 0.0f : std::clamp(f, -1.0f, 1.0f);
}

// SDL's controller buttons, under the key names a keyboard player would use for them.
const char* padKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return "Escape";
    case SDL_CONTROLLER_BUTTON_A: return "Return";
    case SDL_CONTROLLER_BUTTON_X: return "Space";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
    default: return nullptr;
  }
}

}  // namespace

// The name must survive the round trip: SDL finds keys without regard to case, so "escape" yields
// a key, but that key's name is "Escape" and the comparison fails.
bool isKeyName(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

SdlInput::SdlInput(std::function<bool(const SDL_Event&)> onEvent) : onEvent_(std::move(onEvent)) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

bool SdlInput::pump(Input& in) {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (onEvent_ && onEvent_(e)) continue;
    // A quit does not end the loop; the events behind it are still handled and the false result is
    // kept.
    running &= handle(in, e);
  }
  if (pad_) {
    in.setAxis("Horizontal", stick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX)));
    const float gas = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
    const float brake = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
    // The triggers work against each other: right fully pressed and left at a quarter give 1 -
    // 0.25 = 0.75.
    in.setAxis("Vertical", std::clamp(gas - brake, -1.0f, 1.0f));
  }
  // Without a reading the acceleration already in Input stands.
  if (const std::optional<glm::vec3> a = accel_.read()) in.setAcceleration(*a, true);
  return running;
}

bool SdlInput::handle(Input& in, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (!e.key.repeat) in.pressKey(e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_KEYUP: in.releaseKey(e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym)); break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches; they are skipped because the finger events
      // below move the pointer themselves.
      if (e.motion.which != SDL_TOUCH_MOUSEID) in.setMousePosition({e.motion.x, e.motion.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
      // Left is 0 and right is 1; the middle button and any extra ones share 2.
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in.setMousePosition({e.button.x, e.button.y});
      if (e.type == SDL_MOUSEBUTTONDOWN) in.pressMouse(b); else in.releaseMouse(b);
      break;
    }
    case SDL_MOUSEWHEEL: in.addScroll(static_cast<float>(e.wheel.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      if (SDL_Window* win = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus()) SDL_GetWindowSize(win, &w, &h);
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280-pixel window
      // becomes 640.
      const glm::vec2 p{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      std::vector<Touch> touches = in.touches();
      const int id = static_cast<int>(e.tfinger.fingerId);
      auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == id; });
      // An id not yet in the list is added whichever finger event brings it, and the phase is then
      // corrected for a motion or a lift.
      if (it == touches.end()) it = touches.insert(touches.end(), Touch{id, p, Touch::Phase::Began});
      it->position = p;
      if (e.type == SDL_FINGERMOTION) it->phase = Touch::Phase::Moved;
      if (e.type == SDL_FINGERUP) it->phase = Touch::Phase::Ended;
      // The first finger also drives the pointer, so menus work by touch.
      if (it == touches.begin()) {
        in.setMousePosition(p);
        if (e.type == SDL_FINGERDOWN) in.pressMouse(0);
        if (e.type == SDL_FINGERUP) in.releaseMouse(0);
      }
      in.setTouches(std::move(touches));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (const char* k = padKey(e.cbutton.button)) in.pressKey(k);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (const char* k = padKey(e.cbutton.button)) in.releaseKey(k);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index, as opening needs; a controller already in use is
      // kept.
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not arrive here, so nothing is left
      // held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.releaseAll();
      break;
    default: break;
  }
  return true;
}

}  // namespace sp
