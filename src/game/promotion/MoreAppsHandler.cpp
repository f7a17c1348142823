/*
 * Fills the list in two stages: rows set in the scene first, then rows built from the current
 * descriptor. start() hides the menu button and adds the static rows before commonStart() begins
 * the descriptor work that leads to updateUI(). Both stages leave out the running app's own
 * identifier and then call showButtonWhenListed(), which only ever turns the button on.
 */
#include "game/promotion/MoreAppsHandler.h"

#include "game/promotion/ItemLoader.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"

using namespace Kestrel::MoreAppsPage;

MoreAppsScrollController* MoreAppsHandler::list() const { return getComponent<MoreAppsScrollController>(); }

void MoreAppsHandler::start() {
  if (_moreAppsBtn) _moreAppsBtn->object().setActive(false);
  loadStaticItems();
  applyPromoBase();
  commonStart();
}

void MoreAppsHandler::showButtonWhenListed() {
  if (_moreAppsBtn && list() && list()->ItemCount() > 0) _moreAppsBtn->object().setActive(true);
}

void MoreAppsHandler::loadStaticItems() {
  ItemLoader* loader = getComponent<ItemLoader>();
  if (!loader) return;
  if (MoreAppsScrollController* rows = list()) {
    for (const ItemElement& e : loader->AndroidApps)
      if (e.AppId != promo::ownIdentifier()) rows->AddItem({e.AppIcon, e.AppName, getBtnAction(e.AppId)});
  }
  showButtonWhenListed();
  // The callback looks the loader up again instead of keeping the pointer, so it copes with a
  // component that is gone by then.
  invoke("RemoveItemLoader", kStaticItemsLife, [this] {
    if (auto* l = getComponent<ItemLoader>()) l->setEnabled(false);
  });
}

sp::Routine MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    logError("desciptor is NULL");
    co_return;
  }
  bool cleared = false;
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (forceReplace || !havePicture(i)) {
      promo::RoutineWithData<bool> data(*this, [this, i](std::shared_ptr<bool> o) { return downloadImage(i, std::move(o)); });
      co_await data.routine();
      if (!data.result()) {
        logError("Failded to load image");
        continue;
      }
    }
    MoreAppsScrollController* rows = list();
    if (!rows) continue;
    // The old rows stay until the first app has its picture, so when every download fails the
    // static rows remain.
    if (!cleared) {
      rows->ClearList();
      cleared = true;
    }
    // Read after the co_await, so no reference into Items is held while the routine is suspended.
    const AppItem& app = _currentDesc->Items[static_cast<size_t>(i)];
    const std::string appId = promo::text(app.Id);
    if (appId != promo::ownIdentifier())
      rows->AddItem({Kestrel::MoreAppsPage::Utils::GetSprite(i), promo::text(app.AppTitle), getBtnAction(appId)});
  }
  showButtonWhenListed();
  checkAfterPresentation(forceReplace);
}
