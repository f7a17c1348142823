#pragma once
// A full-screen window showing one of the maker's apps, with a play button to its store page.
// The ad facade opens it (OpenPromotion); its close button closes it 0.55 s after the tap.
#include "game/promotion/tile_handler.h"

namespace sp {
class Object;
}

class FullscreenCrossPromotionHandler : public promo::TileHandler {
  SP_COMPONENT(FullscreenCrossPromotionHandler)
 public:
  using AppItem = promo::AppItem;
  using CrossPromoDescriptor = promo::Descriptor;
  static inline bool _updatesChecked = false;
  static constexpr float kCloseDelay = 0.55f;

  sp::Object* PromoWindow = nullptr;

  FullscreenCrossPromotionHandler() : TileHandler(promo::kFullscreenPromo, _updatesChecked) {}
  // Defined with the operations, so that whatever makes the component links them in too.
  ~FullscreenCrossPromotionHandler() override;

  void OpenPromotion();
  void CloseFullscreenCrosspormotion();

 private:
  void Close();
};
