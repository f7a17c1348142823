#pragma once
// A promotion tile in a menu: one of the maker's apps, picked at random, with a play button
// that opens its store page (promotion/tile_handler.h).
#include "game/promotion/tile_handler.h"

class NativeAdsHandler : public promo::TileHandler {
  SP_COMPONENT(NativeAdsHandler)
 public:
  using AppItem = promo::AppItem;
  using CrossPromoDescriptor = promo::Descriptor;
  static inline bool _updatesChecked = false;

  NativeAdsHandler() : TileHandler(promo::kNativeAds, _updatesChecked) {}
};
