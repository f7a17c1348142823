// A downloaded picture: PNG or JPEG decodes within its size limits, or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  sp::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  return 0;
}
