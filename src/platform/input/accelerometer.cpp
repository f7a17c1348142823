#include "platform/input/accelerometer.h"

#include <SDL2/SDL.h>

namespace sp {

struct Accelerometer::Device {
  SDL_Sensor* sensor = nullptr;
};

Accelerometer::Accelerometer() : device_(std::make_unique<Device>()) {
  SDL_InitSubSystem(SDL_INIT_SENSOR);
  for (int i = 0; i < SDL_NumSensors() && !device_->sensor; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) device_->sensor = SDL_SensorOpen(i);
}

Accelerometer::~Accelerometer() {
  if (device_->sensor) SDL_SensorClose(device_->sensor);
}

std::optional<glm::vec3> Accelerometer::read() {
  float v[3] = {0, 0, 0};
  if (!device_->sensor || SDL_SensorGetData(device_->sensor, v, 3) != 0) return std::nullopt;
  // SDL reads the push that holds the device up against gravity; the game wants the pull.
  return glm::vec3{v[0], v[1], v[2]} / -SDL_STANDARD_GRAVITY;
}

}  // namespace sp
