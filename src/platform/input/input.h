#pragma once
// Input state for one frame: keys by name (SDL's key names: "Escape", "Up", "Space", "A"),
// mouse buttons, pointer position in window pixels, touches, named axes and the accelerometer.
// A backend (SDL events, or the automation script) feeds it between frames; the engine clears
// the went-down and went-up edges at the end of each frame.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

struct Touch {
  int id = 0;
  glm::vec2 position{0.0f};
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  bool getKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
  bool getKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
  bool getKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
  // The Android back button arrives as "Escape" too.
  bool backPressed() const { return getKeyDown("Escape"); }

  bool getMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
  bool getMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
  bool getMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
  glm::vec2 mousePosition() const { return mouse_; }
  // Pointer movement this frame in pixels, and the wheel.
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  float scrollDelta() const { return scroll_; }

  const std::vector<Touch>& touches() const { return touches_; }
  glm::vec3 acceleration() const { return acceleration_; }
  bool hasAccelerometer() const { return hasAccelerometer_; }

  // Named axes, -1..1 ("Horizontal", "Vertical" from arrows/WASD, gamepad where present).
  float axis(std::string_view name) const;

  // Fed by backends.
  void pressKey(const std::string& key);
  void releaseKey(const std::string& key);
  void setMousePosition(glm::vec2 p);
  void pressMouse(int button);
  void releaseMouse(int button);
  void addScroll(float amount) { scroll_ += amount; }
  void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
  void setAcceleration(glm::vec3 a, bool present) {
    acceleration_ = a;
    hasAccelerometer_ = present;
  }
  void setAxis(const std::string& name, float value) { axes_[name] = value; }
  void releaseAll();
  // A screen above the game (a service's own window) takes a key press before the game sees
  // it: the went-down edge is removed. Returns whether the key went down this frame.
  bool takeKeyDown(const std::string& key) { return down_.erase(key) > 0; }
  void endFrame();

 private:
  std::set<std::string> held_, down_, up_;
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  glm::vec2 mouse_{0.0f}, mouseDelta_{0.0f};
  float scroll_ = 0.0f;
  std::vector<Touch> touches_;
  glm::vec3 acceleration_{0.0f};
  bool hasAccelerometer_ = false;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace sp
