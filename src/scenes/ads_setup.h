#pragma once
// The ad facade and everything it reaches, authored once in the splash scene: AdsLoader (which
// carries its object, and so all below it, across scene loads), the payout, the identifiers,
// the four network adapters, the analytics logger and the games-service front end.
namespace sp {
class Scene;
}  // namespace sp

namespace scenes {

void addAds(sp::Scene& scene);

}  // namespace scenes
