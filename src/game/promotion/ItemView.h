#pragma once
// The parts of a more-apps row that the list fills in.
#include "platform/core/component.h"

namespace sp {
class Button;
class Image;
class Text;
}  // namespace sp

namespace Kestrel::MoreAppsPage {

class ItemView : public sp::Component {
  SP_COMPONENT(ItemView)
 public:
  sp::Image* icon = nullptr;
  sp::Text* appName = nullptr;
  sp::Button* btn = nullptr;
};

}  // namespace Kestrel::MoreAppsPage
