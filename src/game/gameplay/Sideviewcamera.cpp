#include "game/gameplay/Sideviewcamera.h"

#include "platform/core/engine.h"

using namespace sp;

void Sideviewcamera::start() {
  player = nullptr;
  engine().forEachActiveObject([this](Object& o) {
    if (!player && o.tag() == "ParentPlayer") player = &o;
  });
}

void Sideviewcamera::update() {
  // Where the car is drawn, so the side view moves as evenly as the car.
  if (player) transform().setPosition(engine().drawPoses().drawnPose(*player).position);
}
