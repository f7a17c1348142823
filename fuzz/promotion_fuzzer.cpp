// A downloaded promotion descriptor, read as every handler reads it: a descriptor or the
// handler's "Json parse error" line, never a throw or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/promotion/cache_utils.h"
#include "game/promotion/promo_handler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string json(reinterpret_cast<const char*>(data), size);
  for (const promo::HandlerNames* names : {&promo::kMoreApps, &promo::kVideoPromo, &promo::kFullscreenPromo})
    promo::PromotionHandler::parseResponse(json, *names);
  return 0;
}
