#pragma once
// The loading overlay every scene that loads through the loading manager carries.
namespace sp {
class Object;
class Scene;
}  // namespace sp
class LoadingManager;

namespace scenes {

struct LoadingScreen {
  sp::Object* overlay = nullptr;  // authored hidden; callers show it before they load
  LoadingManager* manager = nullptr;
};

// Adds the manager and its widgets under parent (a canvas), or as plain objects when parent is
// nullptr. The overlay starts hidden unless visible is set (the splash shows it from the start).
LoadingScreen addLoadingScreen(sp::Scene& scene, sp::Object* parent, bool visible = false);

}  // namespace scenes
