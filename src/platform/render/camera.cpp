/*
 * Copies a camera's pose and lens settings into a CameraView, and picks cameras by scanning the
 * scene afresh on each call.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace sp {

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearPlane = nearClipPlane;
  v.farPlane = farClipPlane;
  v.clearColor = backgroundColor;
  return v;
}

Camera* Camera::current() {
  if (!Engine::exists()) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : Engine::current().findObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->targetDisplay == 0 && (!best || c->depth > best->depth)) best = c;
  // Null when no camera qualifies.
  return best;
}

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  // Ignores depth and display, so this can differ from the camera current() picks.
  for (Camera* c : Engine::current().findObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->object().tag() == "MainCamera") return c;
  return nullptr;
}

}  // namespace sp
