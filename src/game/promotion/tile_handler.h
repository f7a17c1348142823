#pragma once
// A promotion tile: one app of the descriptor, picked at random at each presentation, on an
// image with a play button that opens its store page. The native-ad tile, the self-promotion
// tile and the full-screen picture window are all this.
#include <string>

#include "game/promotion/promo_handler.h"

namespace sp {
class Button;
class Image;
}  // namespace sp

namespace promo {

class TileHandler : public PromotionHandler {
 public:
  sp::Image* PromoImage = nullptr;
  sp::Button* PlayBtn = nullptr;

  int randomNumberofApps = 0;
  std::string id;

 protected:
  using PromotionHandler::PromotionHandler;
  void start() override;
  sp::Routine updateUI(bool forceReplace) override;
};

}  // namespace promo
