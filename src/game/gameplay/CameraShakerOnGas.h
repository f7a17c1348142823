#pragma once
// On the gas pedal: the first press after the gameplay scene starts shakes the camera once.
#include "platform/core/component.h"

class CameraShakerOnGas : public sp::Component {
  SP_COMPONENT(CameraShakerOnGas)
 public:
  bool pressing = false;

  void OnPointerDown();
  void OnPointerUp();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
