#pragma once
// The more-apps list: rows made from a template, stacked in the scroll container. The list
// shows visibleRows rows at a time; the wheel over it, or ScrollUp / ScrollDown, moves it.
#include <vector>

#include "game/promotion/ItemContainer.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace sp {
class Object;
}

namespace Kestrel::MoreAppsPage {

class MoreAppsScrollController : public sp::Component {
  SP_COMPONENT(MoreAppsScrollController)
 public:
  // The row template: a prefab whose root holds an ItemView (the engine copies no objects).
  sp::Prefab _itemTemplate;
  sp::Object* _fitter = nullptr;  // the scroll container the rows stack in
  float rowHeight = 170.0f;
  int visibleRows = 4;

  void AddItem(ItemContainer itemData);
  void ClearList();
  int ItemCount() const { return _itemCount; }

  void ScrollUp();
  void ScrollDown();
  int firstRow() const { return first_; }
  const std::vector<sp::Object*>& rows() const { return rows_; }

 protected:
  void update() override;

 private:
  void scrollTo(int first);
  void layout();

  int _itemCount = 0;
  int first_ = 0;
  std::vector<sp::Object*> rows_;
};

}  // namespace Kestrel::MoreAppsPage
