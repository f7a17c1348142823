#pragma once
// An engine system (physics, tweens, rendering, audio, platform input) joins the frame at fixed
// points; see Engine::step for the order.
namespace sp {

class Engine;
class Object;
class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame(Engine&) {}        // 1. sample input
  virtual void afterCreate(Engine&) {}       // 3. after the frame's new components exist: the interface's pointers
  virtual void physicsStep(Engine&, float) {}  // 2. one fixed step...
  virtual void afterPhysicsStep(Engine&) {}  //    ...then, after the components' physics-step hooks, contacts
  virtual void advance(Engine&) {}           // 7. tweens and other after-frame animation
  virtual void render(Engine&) {}            // 8. draw
  virtual void objectDestroyed(Object&) {}   // an object is about to be freed
  virtual void sceneUnloaded(Scene&) {}
};

}  // namespace sp
