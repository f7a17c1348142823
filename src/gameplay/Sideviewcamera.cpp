/*
 * Keeps its object at the position of the first active object tagged ParentPlayer, looked up once
 * in start().
 */
#include "gameplay/Sideviewcamera.h"

#include "platform/core/engine.h"

using namespace sp;

void Sideviewcamera::start() {
  player = nullptr;
  engine().forEachActiveObject([this](Object& o) {
    if (!player && o.tag() == "ParentPlayer") player = &o;
  });
}

void Sideviewcamera::update() {
  if (player) transform().setPosition(player->transform().position());
}
