/*
 * Both functions check the ad facade when they are called, not when the button is clicked, so a
 * button wired before the facade exists stays without the extra operation.
 */
#include "scenes/service_bindings.h"

#include "ads/AdsLoader.h"
#include "platform/ui/widgets.h"
#include "services/UAnalytical.h"

namespace scenes {

void bindAnalytics(sp::Button& button, const std::string& op, sp::Args args) {
  if (AdsLoader::instance && AdsLoader::instance->Analyticals)
    button.bind(*AdsLoader::instance->Analyticals, op, std::move(args));
}

void bindGames(sp::Button& button, const std::string& op) {
  if (AdsLoader::instance) button.bind(*AdsLoader::instance, op);
}

}  // namespace scenes
