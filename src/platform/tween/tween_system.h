#pragma once
// The engine system that owns the game's tweeners and advances them once a frame, in the
// tween step of the frame. Tweens die with what they animate or belong to: an object, a
// component, or the scene that was active when an unowned delayed call was made.
#include <memory>

#include "platform/core/system.h"
#include "platform/tween/tweener.h"

namespace sp {

class TweenSystem : public System {
 public:
  TweenSystem();

  // The installed system; throws std::logic_error when the engine has none.
  static TweenSystem& of(Engine& engine);

  // Three tweeners, as the game uses three tweening packages: killing all of one tweener's tweens
  // leaves the other two running.
  // Interface moves, breathing buttons and delayed calls; default ease linear.
  tween::Tweener& ui() { return ui_; }
  // Object moves, rotations and punch scales; default ease linear.
  tween::Tweener& motion() { return motion_; }
  // Interface pop effects; default ease out-quad.
  tween::Tweener& effects() { return effects_; }

  void advance(Engine& engine) override;
  void objectDestroyed(Object& object) override;
  void sceneUnloaded(Scene& scene) override;

 private:
  void forget(const void* key);

  tween::Tweener ui_;
  tween::Tweener motion_;
  tween::Tweener effects_;
};

}  // namespace sp
