#pragma once
// The main menu's entrance: the headers spring into place, then the right and left elements
// slide in pair by pair. Every element rests at anchored position (0, 0) and is authored
// elsewhere (off-screen). The sequence runs when the component starts.
#include <vector>

#include "platform/core/component.h"

namespace sp {
class Object;
}

class MainMenuAnimationHolder : public sp::Component {
  SP_COMPONENT(MainMenuAnimationHolder)
 public:
  std::vector<sp::Object*> headerObjects;
  std::vector<sp::Object*> objects_Right;
  // At least as long as objects_Right; pair i moves objects_Right[i] and objects_Left[i].
  std::vector<sp::Object*> objects_Left;

 protected:
  void start() override;

 private:
  sp::Routine entrance();
};
