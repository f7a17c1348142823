#pragma once
// Keeps a side-view camera rig on the player's vehicle: its position follows the vehicle
// root, its rotation stays as authored.
#include "platform/core/component.h"

class Sideviewcamera : public sp::Component {
  SP_COMPONENT(Sideviewcamera)
 public:
  sp::Object* player = nullptr;

 protected:
  void start() override;
  void update() override;
};
