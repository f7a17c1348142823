#include "game/gameplay/DeathHit.h"

#include "game/gameplay/UIManager.h"
#include "platform/core/object.h"
#include "platform/vehicle/vehicle_events.h"

void DeathHit::onTriggerEnter(sp::Object& other) {
  if (other.tag() != "Player") return;
  if (auto* events = sp::vehicle::VehicleEvents::of(other)) events->reportFall(other.transform().position());
  // Scaled time, and owned by this zone: it dies with the run's scene.
  invoke("FailedFunction", 3.0f, [] {
    if (UIManager::instance) UIManager::instance->FailedFunction();
  });
}
