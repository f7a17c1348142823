// The data directory's remote.json: loaded or refused with a message, never thrown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/sdk/remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sp::Log::setEchoToStderr(false);
  sp::RemoteSettings remote;
  std::string error;
  remote.load(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
