/*
 * Gives an object tagged ParentPlayer back the grip and rotation that Detach took away. Each
 * component is looked up separately, so a missing one skips only its own step.
 */
#include "game/gameplay/Attach.h"

#include "game/gameplay/HandleTyreGrip.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_camera.h"

using namespace sp;

void Attach::onTriggerEnter(Object& other) {
  Log::info("Detach :" + other.name());
  if (other.tag() != "ParentPlayer") return;
  if (auto* grip = other.getComponent<HandleTyreGrip>()) grip->setEnabled(true);
  if (auto* body = other.getComponent<Rigidbody>()) body->setConstraints(kConstraintsNone);
  // The vehicle camera component sits on the parent of the main camera, so it is reached from
  // there and not from the vehicle.
  if (Camera* cam = Camera::main())
    if (Object* rig = cam->object().parent())
      if (auto* vehicleCamera = rig->getComponent<vehicle::VehicleCamera>()) vehicleCamera->autoChangeCameraMode = false;
  Log::info("Detach :" + other.name());
}
