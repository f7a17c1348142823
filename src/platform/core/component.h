#pragma once
// Base of every script component. The engine calls the lifecycle hooks in the frame order
// written down in engine.cpp; a component never calls them itself.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/routine.h"

namespace sp {

class Object;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The component's type name ("LoadingManager"); operations are registered under it.
  virtual std::string_view typeName() const = 0;

  Object& object() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in a loaded scene, and created.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  // Routines: run at once up to their first wait, then resumed by the engine once per frame.
  // They stop when the object is deactivated or destroyed, or by name.
  void startRoutine(Routine routine) { startRoutine({}, std::move(routine)); }
  void startRoutine(std::string name, Routine routine);
  void stopRoutine(std::string_view name);

  // Delayed and repeating calls by name, on scaled time unless asked otherwise. They run while
  // the component exists, whether or not its object is active.
  void invoke(std::string name, float delay, std::function<void()> fn);
  void invokeUnscaled(std::string name, float delay, std::function<void()> fn);
  void invokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The app is about to end (window closed, quit asked, terminated, end of a script); the
  // scenes are still loaded.
  virtual void onApplicationQuit() {}

 public:
  // Called by the physics system.
  virtual void onTriggerEnter(Object& /*other*/) {}
  virtual void onCollisionEnter(Object& /*other*/) {}

 private:
  friend class Object;
  friend class Engine;
  void setLive(bool live);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
};

}  // namespace sp

// Declares a component's type name; put it first in the class body.
#define SP_COMPONENT(T)                                                    \
 public:                                                                   \
  static constexpr std::string_view kTypeName = #T;                        \
  std::string_view typeName() const override { return kTypeName; }        \
                                                                           \
 private:
