// assets/vehicles.json: it reads, or it is refused with a VehicleTemplateError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/vehicle/vehicle_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    sp::vehicle::parseVehicleTemplates(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const sp::vehicle::VehicleTemplateError&) {
  }
  return 0;
}
