/*
 * Binds buttons to the ad facade only if it exists at the moment of the call; otherwise the button
 * is left as it was.
 */
#include "scenes/service_bindings.h"

#include "game/ads/AdsLoader.h"
#include "game/services/UAnalytical.h"
#include "platform/ui/widgets.h"

namespace scenes {

void bindAnalytics(sp::Button& button, const std::string& op, sp::Args args) {
  if (AdsLoader::instance && AdsLoader::instance->Analyticals)
    button.bind(*AdsLoader::instance->Analyticals, op, std::move(args));
}

void bindGames(sp::Button& button, const std::string& op) {
  if (AdsLoader::instance) button.bind(*AdsLoader::instance, op);
}

}  // namespace scenes
