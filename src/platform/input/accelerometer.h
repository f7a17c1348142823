#pragma once
// The device's accelerometer, as the game's tilt reads it: gravity's pull (with the device's own
// acceleration) in g, x to the right of the screen, y up it, z out of it. Held upright it reads
// (0, -1, 0); tilting the right edge down reads positive x. SDL's sensor on the desktop (in the
// device's own axes), the page's motion events in a browser (turned by the screen's orientation).
#include <glm/vec3.hpp>

#include <memory>
#include <optional>

namespace sp {

class Accelerometer {
 public:
  Accelerometer();
  ~Accelerometer();
  Accelerometer(const Accelerometer&) = delete;
  Accelerometer& operator=(const Accelerometer&) = delete;
  // The latest reading; none on a device without one, or before its first reading.
  std::optional<glm::vec3> read();

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace sp
