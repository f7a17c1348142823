#pragma once
// The start scene's component: platform set-up, then "Main Menu" after 3.5 seconds.
#include "platform/core/engine.h"

class Splash : public sp::Component {
  SP_COMPONENT(Splash)
 protected:
  void start() override;

 private:
  sp::Routine run();
};
