// A level file: it reads, or it is refused with a LevelFormatError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    levels::parseLevel(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const levels::LevelFormatError&) {
  }
  return 0;
}
