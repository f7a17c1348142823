#include "game/promotion/tile_handler.h"

#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace promo {

void TileHandler::start() {
  applyPromoBase();
  commonStart();
}

sp::Routine TileHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    logError("desciptor is NULL");
    co_return;
  }
  co_await pictureLoop(forceReplace, "Failded to load image");
  // Without an app to pick the tile keeps what it shows and its button keeps its action.
  const auto k = pick([](const AppItem&) { return true; });
  hasPick_ = k.has_value();
  if (k) {
    randomNumberofApps = *k;
    id = text(_currentDesc->Items[static_cast<size_t>(*k)].Id);
    if (id == ownIdentifier()) {
      if (PromoImage) PromoImage->object().setActive(false);
    } else if (PromoImage) {
      // A picture whose download failed leaves the tile's own picture.
      if (havePicture(*k)) PromoImage->sprite = SpriteFromTex2d(LoadPNG(pathOf(pictureName(names(), *k))));
    }
    if (PlayBtn) PlayBtn->setCallback("StorePage", getBtnAction(id));
  }
  checkAfterPresentation(forceReplace);
}

}  // namespace promo
