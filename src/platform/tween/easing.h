#pragma once
// The 33 easing curves a tween can follow: ten families in, out and in-out, plus linear, spring
// and punch. Each maps the linear progress t in [0, 1] of a leg to the eased progress; curves that
// overshoot (back, elastic, spring) leave [0, 1] in between, and all but punch end at exactly 0
// and 1. Punch swings towards the target and settles back at the start, so it ends at 0.
#include <optional>
#include <string_view>

namespace sp::tween {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  Spring,
  Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

// The curve a tween takes when none is chosen.
inline constexpr Ease kDefaultEase = Ease::Linear;

// Eased progress for t; t is clamped to [0, 1] first.
float evaluate(Ease ease, float t);

// Authored names: "easeInOutSine", "easeOutBounce", "linear", "spring", "punch". The short forms
// ("InOutSine", "OutBounce") are accepted too; case does not matter.
std::optional<Ease> easeFromName(std::string_view name);
// The authored name ("easeInOutSine", "linear").
std::string_view easeName(Ease ease);

}  // namespace sp::tween
