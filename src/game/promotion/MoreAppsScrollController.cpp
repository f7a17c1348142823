/*
 * Builds rows from the template and shows a window of them that starts at first_. AddItem() and
 * ClearList() keep rows_ and _itemCount in step, and scrollTo() is where a scroll request is
 * limited to a valid range. Adding or scrolling ends in layout(), which places each row relative
 * to first_.
 */
#include "game/promotion/MoreAppsScrollController.h"

#include <algorithm>

#include "game/promotion/ItemView.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace Kestrel::MoreAppsPage {
namespace {
SP_OPERATIONS(MoreAppsScrollController, ScrollUp, ScrollDown);
}  // namespace

void MoreAppsScrollController::AddItem(ItemContainer itemData) {
  if (!_fitter) return;
  Object& row = engine().instantiate(_itemTemplate, _fitter);
  if (auto* view = row.getComponent<ItemView>()) {
    if (view->btn && itemData.btnAction) view->btn->setCallback("StorePage", std::move(itemData.btnAction));
    if (view->appName) view->appName->text = itemData.appName;
    if (view->icon) view->icon->sprite = itemData.sprite;
  }
  row.transform().setLocalScale(Vec3(1.0f));
  rows_.push_back(&row);
  ++_itemCount;
  layout();
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  if (_fitter)
    for (size_t i = 0; i < _fitter->childCount(); ++i) engine().destroy(*_fitter->child(i));
  rows_.clear();
  first_ = 0;
}

void MoreAppsScrollController::ScrollUp() { scrollTo(first_ - 1); }
void MoreAppsScrollController::ScrollDown() { scrollTo(first_ + 1); }

void MoreAppsScrollController::scrollTo(int first) {
  // The last allowed first row keeps the window full: 6 rows with 4 visible give 2, while 3 rows
  // give -1, raised to 0, so a short list does not scroll.
  const int last = std::max(0, static_cast<int>(rows_.size()) - visibleRows);
  first_ = std::clamp(first, 0, last);
  layout();
}

void MoreAppsScrollController::layout() {
  // Rows outside the window are hidden: the container shows whole rows only.
  for (size_t i = 0; i < rows_.size(); ++i) {
    // With first_ at 2 and a height of 170, row 3 gets place 1 and y -170; row 1 gets place -1 and
    // is hidden.
    const int at = static_cast<int>(i) - first_;
    rows_[i]->setActive(at >= 0 && at < visibleRows);
    if (auto* rt = rows_[i]->getComponent<RectTransform>()) rt->anchoredPosition.y = -rowHeight * static_cast<float>(at);
  }
}

void MoreAppsScrollController::update() {
  if (!_fitter || !_fitter->activeInHierarchy()) return;  // the list's panel is closed
  const float wheel = engine().input().scrollDelta();
  if (wheel > 0.0f) ScrollUp();
  if (wheel < 0.0f) ScrollDown();
}

}  // namespace Kestrel::MoreAppsPage
