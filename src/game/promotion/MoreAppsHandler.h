#pragma once
// The more-apps list: the maker's apps (all but this one) as rows with picture, name and a
// tap to the store page. The menu's more-apps button stays hidden until the list has a row.
#include "game/promotion/promo_handler.h"

namespace sp {
class Button;
}

namespace Kestrel::MoreAppsPage {
class MoreAppsScrollController;
}

class MoreAppsHandler : public promo::PromotionHandler {
  SP_COMPONENT(MoreAppsHandler)
 public:
  using AppItem = promo::AppItem;
  using MoreAppsDescriptor = promo::Descriptor;
  static inline bool _updatesChecked = false;
  static constexpr float kStaticItemsLife = 0.1f;

  sp::Button* _moreAppsBtn = nullptr;

  MoreAppsHandler() : PromotionHandler(promo::kMoreApps, _updatesChecked) {}

 protected:
  void start() override;
  sp::Routine updateUI(bool forceReplace) override;

 private:
  void loadStaticItems();
  void showButtonWhenListed();
  Kestrel::MoreAppsPage::MoreAppsScrollController* list() const;
};
