// The data directory's ads.json: parsed or refused with a message, never thrown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/ad_sim_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sp::AdSimConfig config;
  std::string error;
  sp::parseAdSimConfig(std::string_view(reinterpret_cast<const char*>(data), size), config, error);
  return 0;
}
