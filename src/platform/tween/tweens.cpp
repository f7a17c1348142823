/*
 * Turns requests to move, rotate, scale or punch something, or to call back later, into closures
 * on a chosen tweener. The closures refer to the transform or rect directly, so those tweens take
 * its object as target and the active scene as owner, and TweenSystem drops them when either goes.
 * Start values are read when the first leg begins, not at the call.
 */
#include "platform/tween/tweens.h"

#include "platform/core/engine.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/values.h"

namespace sp::tween {
namespace {

// Axis values double as vector component indices, so X, Y and Z must stay 0, 1 and 2.
int index(Axis a) { return static_cast<int>(a); }

// Whatever has no owner belongs to the scene that is active when it is made (the persistent
// scene between loads), so its callbacks cannot outlive the components of that scene.
const void* sceneOwner() {
  sp::Engine& e = sp::Engine::current();
  return e.activeScene() ? static_cast<const void*>(e.activeScene()) : &e.persistentScene();
}

// The tween dies with the object it animates, and stopping that object's tweens finds it.
Handle bound(Handle h, const Object& target) { return h.setTarget(&target).setOwner(sceneOwner()); }

// The owner is kept as a bare address, used only for comparison when something is forgotten.
Handle delayed(float seconds, std::function<void()> fn, bool unscaled, const void* owner, Tweener& engine) {
  return engine.delayedCall(seconds, std::move(fn)).setUnscaled(unscaled).setOwner(owner ? owner : sceneOwner());
}

}  // namespace

// Looked up on each call, so a stored reference does not follow a change of current engine.
Tweener& ui() { return TweenSystem::of(sp::Engine::current()).ui(); }
Tweener& motion() { return TweenSystem::of(sp::Engine::current()).motion(); }
Tweener& effects() { return TweenSystem::of(sp::Engine::current()).effects(); }

std::optional<Axis> axisFromName(std::string_view name) {
  if (name == "x" || name == "X") return Axis::X;
  if (name == "y" || name == "Y") return Axis::Y;
  if (name == "z" || name == "Z") return Axis::Z;
  return std::nullopt;
}

Handle moveLocalAxis(Transform& t, Axis axis, float to, float duration, Tweener& engine) {
  auto from = std::make_shared<float>();
  const int i = index(axis);
  return bound(engine.add(
                   duration, [&t, from, i] { *from = t.localPosition()[i]; },
                   [&t, from, i, to](float k) {
                     // Reads the position afresh and replaces one coordinate, so tweens on x and y
                     // of the same transform can run together.
                     Vec3 p = t.localPosition();
                     p[i] = lerpValue(*from, to, k);
                     t.setLocalPosition(p);
                   }),
               t.object());
}

Handle rotateLocalAxis(Transform& t, Axis axis, float degrees, float duration, Tweener& engine) {
  struct Span {
    Vec3 start{0.0f};
    float target = 0.0f;
  };
  auto span = std::make_shared<Span>();
  const int i = index(axis);
  return bound(engine.add(
                   duration,
                   [&t, span, i, degrees] {
                     span->start = t.localEulerAngles();
                     // The target may leave the usual range: from 350 to 10 degrees the difference
                     // of -340 wraps to 20, so the angle runs up to 370 instead of back through
                     // 180.
                     span->target = span->start[i] + wrapAngle(degrees - span->start[i]);
                   },
                   [&t, span, i](float k) {
                     // Built on the angles saved by begin, so the other two are written back at
                     // their starting values on each step, unlike the coordinates in
                     // moveLocalAxis.
                     Vec3 e = span->start;
                     e[i] = lerpValue(span->start[i], span->target, k);
                     t.setLocalEulerAngles(e);
                   }),
               t.object());
}
Handle scaleTo(Transform& t, Vec3 to, float duration, Tweener& engine) {
  return bound(tween::to<Vec3>(engine, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.setLocalScale(s); }, to,
                               duration),
               t.object());
}
Handle scaleTo(Transform& t, float uniform, float duration, Tweener& engine) {
  return scaleTo(t, Vec3{uniform}, duration, engine);
}

Handle punchScale(Transform& t, Vec3 amount, float duration, Tweener& engine, int vibrato, float elasticity) {
  // A punch still running would hand the new one an inflated scale to spring back to: finish
  // it first, which puts the scale back where it started.
  constexpr std::string_view kPunch = "punchScale";
  engine.killTarget(&t.object(), true, kPunch);
  // The name and the target set here are what killTarget looks for at the next punch; without
  // either, the running punch would not be found.
  return bound(punch(engine, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.setLocalScale(s); }, amount,
                     duration, vibrato, elasticity)
                   .setName(std::string(kPunch)),
               t.object());
}

Handle uiMoveAnchored(RectTransform& rect, Vec2 to, float duration, Tweener& engine) {
  return bound(tween::to<Vec2>(engine, [&rect] { return rect.anchoredPosition; },
                               [&rect](Vec2 p) { rect.anchoredPosition = p; }, to, duration),
               rect.object());
}

// A bare nullptr fits both overloads equally and won't compile, so a caller without an owner must
// give the null pointer a type.
Handle delayedCall(float seconds, std::function<void()> fn, bool unscaled, const Component* owner, Tweener& engine) {
  return delayed(seconds, std::move(fn), unscaled, owner, engine);
}
Handle delayedCall(float seconds, std::function<void()> fn, bool unscaled, const Object* owner, Tweener& engine) {
  return delayed(seconds, std::move(fn), unscaled, owner, engine);
}

}  // namespace sp::tween
