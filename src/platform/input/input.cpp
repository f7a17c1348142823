/*
 * Turns raw press, release and pointer calls into per-frame state. The press and release calls
 * change the held state and record an edge when that state really changes, while pointer movement
 * adds up. Readers query during the frame, then endFrame clears edges and sums but keeps what is
 * still held.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace sp {

void Input::pressKey(const std::string& key) {
  if (held_.insert(key).second) down_.insert(key);
}

void Input::releaseKey(const std::string& key) {
  if (held_.erase(key) > 0) up_.insert(key);
}

void Input::setMousePosition(glm::vec2 p) {
  // Deltas add up, so moves from x 10 to 14 and then to 20 within one frame report 10.
  mouseDelta_ += p - mouse_;
  mouse_ = p;
}

void Input::pressMouse(int button) {
  if (button < 0 || button >= 3 || mouseHeld_[button]) return;
  mouseHeld_[button] = true;
  mouseDown_[button] = true;
}

void Input::releaseMouse(int button) {
  if (button < 0 || button >= 3 || !mouseHeld_[button]) return;
  mouseHeld_[button] = false;
  mouseUp_[button] = true;
}

float Input::axis(std::string_view name) const { return std::clamp(deviceAxis(name) + keyAxis(name), -1.0f, 1.0f); }

float Input::keyAxis(std::string_view name) const {
  auto key = [&](const char* k) { return getKey(k) ? 1.0f : 0.0f; };
  float v = 0.0f;
  // Opposite keys cancel out, and Right with D gives 2, which the clamp brings back to 1.
  if (name == "Horizontal") v = key("Right") + key("D") - key("Left") - key("A");
  if (name == "Vertical") v = key("Up") + key("W") - key("Down") - key("S");
  return std::clamp(v, -1.0f, 1.0f);
}

float Input::deviceAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
}

void Input::releaseAll() {
  for (const auto& k : held_) up_.insert(k);
  held_.clear();
  for (int b = 0; b < 3; ++b) releaseMouse(b);
}

void Input::endFrame() {
  down_.clear();
  up_.clear();
  for (int b = 0; b < 3; ++b) mouseDown_[b] = mouseUp_[b] = false;
  mouseDelta_ = glm::vec2(0.0f);
  scroll_ = 0.0f;
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : touches_)
    if (t.phase == Touch::Phase::Began) t.phase = Touch::Phase::Stationary;
}

}  // namespace sp
