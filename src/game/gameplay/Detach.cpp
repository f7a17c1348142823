/*
 * On entry, takes the vehicle's grip, slows the game and schedules three camera cuts, which cutTo
 * carries out on the player held by LevelManage. CameraSwitch and On_Vehicle_Camera are a separate
 * pair: the first slows the game and shows the side camera, and the second, one invoke later,
 * restores normal speed and the vehicle camera.
 */
#include "game/gameplay/Detach.h"

#include "game/gameplay/HandleTyreGrip.h"
#include "game/gameplay/LevelManage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/physics/rigidbody.h"

using namespace sp;

namespace {
SP_OPERATIONS(Detach, CameraSwitch, On_Vehicle_Camera);
}

void Detach::onTriggerEnter(Object& other) {
  Log::info("Detach :" + other.name());
  if (other.tag() != "ParentPlayer") return;
  if (auto* grip = other.getComponent<HandleTyreGrip>()) grip->setEnabled(false);
  if (auto* body = other.getComponent<Rigidbody>()) {
    body->setConstraints(kFreezeRotationX);
    body->setConstraints(kFreezeRotationZ);
  }
  engine().time().timeScale = kSlowMotion;
  // Real time, so a pause does not hold the cuts up; owned by this zone, so they end with the run.
  invokeUnscaled("cut", kCutSeconds, [] { cutTo(0); });
  // The cuts fall 1.5, 3 and 4.5 real seconds after entry: first camera, second camera, then none.
  invokeUnscaled("cut", 2 * kCutSeconds, [] { cutTo(1); });
  invokeUnscaled("cut", 3 * kCutSeconds, [] { cutTo(-1); });
}

void Detach::cutTo(int index) {
  // The player is looked up at each cut, not at entry, so a cut that finds none is dropped.
  if (!LevelManage::instance || !LevelManage::instance->player) return;
  Object* holder = LevelManage::instance->player->child(0);
  if (!holder) return;
  for (size_t i = 0; i < holder->childCount(); ++i) holder->child(i)->setActive(false);
  if (index >= 0)
    if (Object* cam = holder->child(static_cast<size_t>(index))) cam->setActive(true);
}

void Detach::CameraSwitch() {
  engine().time().timeScale = 0.25f;
  if (SIDECAMERA) SIDECAMERA->setActive(true);
  // This delay runs on scaled time, so at 0.25 speed one second lasts four real ones.
  invoke("On_Vehicle_Camera", 1.0f, [this] { On_Vehicle_Camera(); });
}

void Detach::On_Vehicle_Camera() {
  engine().time().timeScale = 1.0f;
  if (SIDECAMERA) SIDECAMERA->setActive(false);
  if (VehicleCamera) VehicleCamera->setActive(true);
}
