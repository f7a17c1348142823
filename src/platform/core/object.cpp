/*
 * Implements the object tree: activation, reparenting, lookup by path and attaching components.
 * Each object sits in exactly one owning list, its parent's children_ or its scene's roots_, and
 * detach() and setParent() move it between them. Changes of effective activity go down through
 * propagateActive(), and only in a loaded scene.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace sp {

Object::Object(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the flag changes but the effective state does not, so there is
  // nothing to pass on.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive && scene_ && scene_->loaded()) propagateActive(active);
}

// Components that are already created follow the change at once; the others are created by the
// engine at the next frame's creation step.
void Object::propagateActive(bool nowActive) {
  for (auto& c : components_) {
    if (!c->awoken_ || c->destroyed_ || !c->enabled_) continue;
    c->setLive(nowActive);
    if (!nowActive && Engine::exists()) Engine::current().scheduler().stopAll(c.get());
  }
  for (auto& ch : children_)
    if (ch->activeSelf_) ch->propagateActive(nowActive);
}

Object& Object::createChild(std::string name) {
  children_.push_back(std::make_unique<Object>(scene_, std::move(name)));
  Object& c = *children_.back();
  c.parent_ = this;
  return c;
}

std::unique_ptr<Object> Object::detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is moved out before the erase, which would otherwise destroy this object. The caller
  // must store the result for the same reason. scene_ is left unchanged.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Object::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->setSceneRecursive(scene);
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Pose and activity are read before detach(), because both depend on the old ancestors.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const bool wasActive = activeInHierarchy();
  std::unique_ptr<Object> self = detach();
  if (parent) {
    parent_ = parent;
    // The whole subtree must follow into the new parent's scene, not just this object.
    if (parent->scene_ != scene_) setSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
  }
  const bool nowActive = activeInHierarchy();
  // An active object moved from an active parent to an inactive one goes from true to false here,
  // and its subtree is told once.
  if (wasActive != nowActive && activeSelf_ && scene_ && scene_->loaded()) propagateActive(nowActive);
}

Object* Object::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& ch : children_) {
    if (ch->name_ != head || ch->destroyPending_) continue;
    if (slash == std::string_view::npos) return ch.get();
    // With two children named "Panel", a "Play" missing under the first is still looked for under
    // the second.
    if (Object* o = ch->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Object::attach(std::unique_ptr<Component> c) {
  // A component gets its object only here, after its constructor has run.
  c->object_ = this;
  components_.push_back(std::move(c));
}

}  // namespace sp
