/*
 * Creates objects under a parent or as owned roots, and looks them up by slash-separated path.
 */
#include "platform/core/scene.h"

namespace sp {

Object& Scene::createObject(std::string name, Object* parent) {
  if (parent) return parent->createChild(std::move(name));
  roots_.push_back(std::make_unique<Object>(this, std::move(name)));
  return *roots_.back();
}

Object* Scene::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Roots may share a name, so a failed lookup under one goes on to the next: "Canvas/Play" tries
  // each Canvas not pending destruction.
  for (const auto& r : roots_) {
    if (r->name() != head || r->destroyPending()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace sp
