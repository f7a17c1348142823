#pragma once
// Tweens for game components: moves, rotations, scales and punches of transforms, interface
// moves of anchored positions, and delayed calls. Each returns a Handle to chain settings on:
//
//   tween::scaleTo(transform(), s * 0.98f, 0.2f).setEase(tween::Ease::InOutSine).setUnscaled()
//       .onComplete([this] { grow(); });
//
// A tween stops when the object it animates is destroyed, and a delayed call when its owner is.
// Both also belong to the scene active when they were made and stop when it is unloaded, unless
// given another owner with setOwner (a component or object that survives loads, say). Tweeners
// are chosen per call (see TweenSystem).
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/tween/tweener.h"

namespace sp {
class Component;
class Object;
class RectTransform;
class Transform;
}  // namespace sp

namespace sp::tween {

// The current engine's tweeners.
Tweener& ui();
Tweener& motion();
Tweener& effects();

enum class Axis { X = 0, Y = 1, Z = 2 };
// "x", "y" or "z" (either case).
std::optional<Axis> axisFromName(std::string_view name);

// Drives one coordinate of the local position; the others keep their values.
Handle moveLocalAxis(Transform& t, Axis axis, float to, float duration, Tweener& engine = motion());

// Turns one Euler angle of the local rotation to the given degrees, the short way round; the
// other two angles stay.
Handle rotateLocalAxis(Transform& t, Axis axis, float degrees, float duration, Tweener& engine = motion());

Handle scaleTo(Transform& t, Vec3 to, float duration, Tweener& engine = ui());
Handle scaleTo(Transform& t, float uniform, float duration, Tweener& engine = ui());
// Overshoots the local scale by amount and springs back to it. A punch of the same transform
// still running on that engine is finished first, so punches in quick succession always come
// back to the resting scale.
Handle punchScale(Transform& t, Vec3 amount, float duration, Tweener& engine = motion(), int vibrato = 10,
                  float elasticity = 1.0f);

// Moves an interface element's anchored position.
Handle uiMoveAnchored(RectTransform& rect, Vec2 to, float duration, Tweener& engine = ui());

// Calls fn once after seconds, on unscaled time when asked; it never runs after its owner is
// destroyed (or, without an owner, after the active scene is unloaded).
Handle delayedCall(float seconds, std::function<void()> fn, bool unscaled, const Component* owner,
                   Tweener& engine = ui());
Handle delayedCall(float seconds, std::function<void()> fn, bool unscaled, const Object* owner,
                   Tweener& engine = ui());

}  // namespace sp::tween
