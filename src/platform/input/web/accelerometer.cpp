#include "platform/input/accelerometer.h"

#include <emscripten.h>

namespace sp {
namespace {

// The page's devicemotion events, kept in Module.skyparkMotion in the game's axes. The event
// reads the push against gravity in the device's natural axes (a phone's portrait); the screen's
// orientation turns them into the axes of what the player sees. iOS sends the events only once
// the player allows them, which it asks from within a tap.
// clang-format off
EM_JS(void, listenForMotion, (), {
  if (Module.skyparkMotion) return;
  const motion = Module.skyparkMotion = {seen: false, x: 0, y: 0, z: 0};
  addEventListener("devicemotion", (e) => {
    const a = e.accelerationIncludingGravity;
    if (!a || a.x == null || a.y == null || a.z == null) return;
    const turn = (screen.orientation ? screen.orientation.angle : window.orientation || 0) * Math.PI / 180;
    const c = Math.cos(turn), s = Math.sin(turn), g = 9.80665;
    motion.x = -(a.x * c - a.y * s) / g;
    motion.y = -(a.x * s + a.y * c) / g;
    motion.z = -a.z / g;
    motion.seen = true;
  });
  if (typeof DeviceMotionEvent != "undefined" && typeof DeviceMotionEvent.requestPermission == "function") {
    const ask = () => {
      removeEventListener("touchend", ask, true);
      removeEventListener("click", ask, true);
      DeviceMotionEvent.requestPermission().catch(() => {});
    };
    addEventListener("touchend", ask, true);
    addEventListener("click", ask, true);
  }
});

EM_JS(int, latestMotion, (float* out), {
  const m = Module.skyparkMotion;
  if (!m || !m.seen) return 0;
  HEAPF32[out >> 2] = m.x;
  HEAPF32[(out >> 2) + 1] = m.y;
  HEAPF32[(out >> 2) + 2] = m.z;
  return 1;
});
// clang-format on

}  // namespace

struct Accelerometer::Device {};

Accelerometer::Accelerometer() : device_(std::make_unique<Device>()) { listenForMotion(); }

Accelerometer::~Accelerometer() = default;

std::optional<glm::vec3> Accelerometer::read() {
  float v[3];
  if (!latestMotion(v)) return std::nullopt;
  return glm::vec3{v[0], v[1], v[2]};
}

}  // namespace sp
