/*
 * Links the pedal's callbacks to a single shake through two pieces of state: pressing, which
 * follows the button, and the stored Shaker value, which marks the shake as used. update polls
 * both each frame, so holding the pedal down does not shake again.
 */
#include "game/gameplay/CameraShakerOnGas.h"

#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/fx/camera_shaker.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {
SP_OPERATIONS(CameraShakerOnGas, OnPointerDown, OnPointerUp);
}

// The pedal's button reports its presses here; both live on the same object.
void CameraShakerOnGas::awake() {
  if (auto* pedal = getComponent<Button>()) {
    pedal->onPointerDown.push_back([this] { OnPointerDown(); });
    pedal->onPointerUp.push_back([this] { OnPointerUp(); });
  }
}

// A 1 left from an earlier run would suppress the shake.
void CameraShakerOnGas::start() { engine().prefs().setInt(keys::Shaker, 0); }

void CameraShakerOnGas::update() {
  if (!pressing || engine().prefs().getInt(keys::Shaker, 0) != 0) return;
  if (CameraShaker* shaker = CameraShaker::instance()) shaker->shakeOnce(0.5f, 30.0f, 0.5f, 2.0f);
  // Set even when no shaker exists, so the first press uses up the chance either way.
  engine().prefs().setInt(keys::Shaker, 1);
}

void CameraShakerOnGas::OnPointerDown() { pressing = true; }
void CameraShakerOnGas::OnPointerUp() { pressing = false; }
