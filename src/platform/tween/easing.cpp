/*
 * Computes eased progress from linear progress with closed formulas, and maps curves to and from
 * their authored names. evaluate() clamps t once and picks the formula, and the helpers count on
 * that range. In-out curves other than the sine one join two halves at t = 0.5. The name table
 * serves both directions: easeName() indexes it by enum value and easeFromName() searches it.
 */
#include "platform/tween/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace sp::tween {
namespace {

constexpr float kPi = 3.14159265358979f;

float power(float t, int p) {
  float r = 1.0f;
  for (int i = 0; i < p; ++i) r *= t;
  return r;
}
float powIn(float t, int p) { return power(t, p); }
// The in curve turned half a turn: at t = 0.25 and p = 2 it gives 1 - 0.75 * 0.75 = 0.4375, where
// powIn gives 0.0625.
float powOut(float t, int p) { return 1.0f - power(1.0f - t, p); }
float powInOut(float t, int p) {
  // The factor 2^(p-1) makes the halves meet: at t = 0.5 and p = 3 the first gives 4 * 0.125 = 0.5
  // and the second 1 - 1/2.
  return t < 0.5f ? power(2.0f, p - 1) * power(t, p) : 1.0f - power(2.0f - 2.0f * t, p) / 2.0f;
}

// Four parabolas of equal curvature. Each later piece moves t to its own low point and adds the
// height there, so that neighbours meet at 1: at t = 1/d the first gives n / (d * d) = 1 and the
// second 0.25 + 0.75. Changing one constant alone opens a gap between pieces.
float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// Larger because InOutBack halves its result; the dip of about -0.2 becomes -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of 10t, so one swing takes 0.3 of the leg.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float elasticIn(float t) {
  // At t = 1 the phase is -0.75 * kElastic, a quarter turn back, which gives 1. At t = 0 about
  // -0.0005 is left over, so evaluate() answers both ends itself.
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float elasticOut(float t) {
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float elasticInOut(float t) {
  // At t = 0.5 this sine is -1, and both halves give 0.5.
  const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
  return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s / 2.0f
                  : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

// Overshoots and wobbles into the target.
float spring(float t) {
  // The power of 1 - t damps the wobble to nothing at t = 1, leaving 1 * 1. It has a fractional
  // exponent, so t above 1 would give NaN; the clamp in evaluate() prevents that.
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
         (1.0f + 1.2f * (1.0f - t));
}

// A decaying oscillation that starts and ends at 0.
float punch(float t) {
  // Without this cut the curve would stop at about 0.0008 instead of 0.
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  constexpr float kPeriod = 0.3f;
  return std::exp2(-10.0f * t) * std::sin(t * 2.0f * kPi / kPeriod);
}

struct Named {
  Ease ease;
  std::string_view name;
};
// Rows must follow the enum's order, because easeName() uses the value as index. A missing row
// still compiles, but shifts the names after it and leaves an empty last entry.
constexpr std::array<Named, kEaseCount> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"}, {Ease::OutQuad, "easeOutQuad"}, {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"}, {Ease::OutCubic, "easeOutCubic"}, {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"}, {Ease::OutQuart, "easeOutQuart"}, {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"}, {Ease::OutQuint, "easeOutQuint"}, {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"}, {Ease::OutSine, "easeOutSine"}, {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"}, {Ease::OutExpo, "easeOutExpo"}, {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"}, {Ease::OutCirc, "easeOutCirc"}, {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"}, {Ease::OutBounce, "easeOutBounce"}, {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"}, {Ease::OutBack, "easeOutBack"}, {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
    {Ease::Punch, "punch"},
}};

bool equalNoCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

float evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return powIn(t, 2);
    case Ease::OutQuad: return powOut(t, 2);
    case Ease::InOutQuad: return powInOut(t, 2);
    case Ease::InCubic: return powIn(t, 3);
    case Ease::OutCubic: return powOut(t, 3);
    case Ease::InOutCubic: return powInOut(t, 3);
    case Ease::InQuart: return powIn(t, 4);
    case Ease::OutQuart: return powOut(t, 4);
    case Ease::InOutQuart: return powInOut(t, 4);
    case Ease::InQuint: return powIn(t, 5);
    case Ease::OutQuint: return powOut(t, 5);
    case Ease::InOutQuint: return powInOut(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    // 2^-10 is about 0.001, not 0, so the ends are returned outright.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t;
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InBounce: return 1.0f - bounceOut(1.0f - t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                      : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: return t <= 0.0f || t >= 1.0f ? t : elasticIn(t);
    case Ease::OutElastic: return t <= 0.0f || t >= 1.0f ? t : elasticOut(t);
    case Ease::InOutElastic: return t <= 0.0f || t >= 1.0f ? t : elasticInOut(t);
    case Ease::Spring: return spring(t);
    case Ease::Punch: return punch(t);
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const Named& n : kNames) {
    std::string_view full = n.name;
    if (equalNoCase(name, full)) return n.ease;
    // Dropping the four letters of "ease" lets "outbounce" match "easeOutBounce"; names without
    // that prefix have no short form.
    if (full.starts_with("ease") && equalNoCase(name, full.substr(4))) return n.ease;
  }
  return std::nullopt;
}

std::string_view easeName(Ease ease) { return kNames[static_cast<size_t>(ease)].name; }

}  // namespace sp::tween
