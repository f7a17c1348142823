#pragma once
// Apps set in the scene, listed before the first descriptor arrives (only AndroidApps is read).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace sp {
struct Sprite;
}

namespace Kestrel::MoreAppsPage {

struct ItemElement {
  std::shared_ptr<sp::Sprite> AppIcon;
  std::string AppName;
  std::string AppId;
};

class ItemLoader : public sp::Component {
  SP_COMPONENT(ItemLoader)
 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;
};

}  // namespace Kestrel::MoreAppsPage
