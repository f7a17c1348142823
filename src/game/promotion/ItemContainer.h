#pragma once
// One row handed to the more-apps list: picture, name and the tap's action.
#include <functional>
#include <memory>
#include <string>

namespace sp {
struct Sprite;
}

namespace Kestrel::MoreAppsPage {

struct ItemContainer {
  std::shared_ptr<sp::Sprite> sprite;
  std::string appName;
  std::function<void()> btnAction;
};

}  // namespace Kestrel::MoreAppsPage
