/*
 * Keeps the first AdIds reachable through _instance and destroys later ones' objects.
 */
#include "game/ads/AdIds.h"

#include "platform/core/engine.h"

void AdIds::awake() {
  if (_instance) {
    sp::engine().destroy(object());
    return;
  }
  _instance = this;
}

void AdIds::onDestroy() {
  if (_instance == this) _instance = nullptr;
}
