#pragma once
// In a window, the shown ad is a full-screen card naming the network and the kind, with a
// countdown and a close button, and each visible banner is a strip at its position. Both live
// in the scene that survives loads and follow the ad service's state every frame.
#include <array>

#include "platform/core/component.h"
#include "platform/sdk/ad_service.h"

namespace sp {

class Engine;
class Object;
class Text;

// The full-screen card's own component: keeps the countdown text current and answers "Close".
class AdScreen : public Component {
  SP_COMPONENT(AdScreen)
 public:
  Text* countdown = nullptr;
  void Close();

 protected:
  void update() override;
};

class AdOverlay {
 public:
  explicit AdOverlay(AdService& service) : service_(service) {}
  void sync(Engine& engine);
  // An object of ours went with the engine's scenes.
  void forget(Object& object);

 private:
  Object& buildScreen(Engine& engine, const AdService::Showing& showing);
  Object& buildBanner(Engine& engine, AdNetwork network, const BannerState& banner);

  AdService& service_;
  Object* screen_ = nullptr;
  long screenFor_ = -1;  // which shown ad the card is for
  std::array<Object*, 4> banners_{};
  std::array<std::optional<BannerState>, 4> shownBanners_{};
};

}  // namespace sp
