/*
 * Declares the scene tree node and the typed component searches over it. Ownership runs downwards
 * through unique_ptr lists, while the parent and scene links are plain pointers back up. The
 * searches use dynamic_cast, so asking for a base class also finds derived components, and
 * components marked destroyed are passed over. Scene and Engine are friends and reach the private
 * state directly.
 */
#pragma once
// An object of a scene: name, tag, active flag, parent and ordered children, a transform and
// components. Objects are owned by their parent, or by their scene when they are roots.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace sp {

class Scene;

class Object {
 public:
  // Only stores the scene pointer; whoever creates the object must also put it into an owning
  // list, as createChild() does.
  Object(Scene* scene, std::string name);
  ~Object();
  // Children point back to their parent and transform_ is built from a reference to this object,
  // so its address must not change. Deleting the copies also rules out moves.
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // The object's own flag; activeInHierarchy() also requires every ancestor's flag to be set.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Scene* scene() const { return scene_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  // An index past the end gives nullptr.
  Object* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Reparents; keeps the world pose unless asked not to. nullptr makes it a root of its scene.
  void setParent(Object* parent, bool worldPositionStays = true);
  // A descendant by a path of names ("Panel/Play"), inactive ones included.
  Object* find(std::string_view path) const;
  // "Root/Child/Leaf"
  std::string path() const;
  // The new child goes last and shares this object's scene. The reference stays valid when
  // children_ grows, since the list holds pointers.
  Object& createChild(std::string name);
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    // Rejects at compile time a T that is not a Component.
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, as c is empty afterwards; the component itself stays where it is on
    // the heap.
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Returns the first match in the order the components were added, or nullptr.
  template <class T> T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    // The check looks at all ancestors too, so a search started below an inactive object finds
    // nothing unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // This object or its nearest ancestor with one.
  template <class T> T* getComponentInParent() const {
    // Active flags play no part on the way up.
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Engine;
  // Appends to one shared vector, parents before their children, so the result has the order in
  // which getComponentInChildren() searches.
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool nowActive);
  void setSceneRecursive(Scene* scene);
  std::unique_ptr<Object> detach();

  // Not owned; a root needs it to find its owning list in detach().
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // While this is set, find() skips the object and everything below it.
  bool destroyPending_ = false;
  // Not owned, and null for a root.
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Members are destroyed in reverse order: the transform first, then the components, then the
  // children. A component's destructor must therefore not use the transform.
  Transform transform_;
};

// These bodies stand here because they need the complete Object. They use object_ unchecked, so
// the component must already be attached.
template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }

}  // namespace sp
