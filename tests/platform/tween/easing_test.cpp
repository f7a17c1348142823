/*
 * Pins down the easing curves by their end points, their value halfway, the symmetry of the in-out
 * ones and their names. Two of the tests walk the enum by number from 0 to kEaseCount - 1, so its
 * values must run without gaps. A curve added within that count is picked up by those loops, but
 * needs its own entry in the table of midpoints.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sp::tween {
namespace {

// Casts without a range check, so i has to be from 0 to kEaseCount - 1.
Ease at(int i) { return static_cast<Ease>(i); }

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = at(i);
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_FLOAT_EQ(evaluate(e, 0.0f), 0.0f);
    // Punch swings out and comes back to where it began, so it ends at 0.
    EXPECT_FLOAT_EQ(evaluate(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f);
    // Outside the leg the curve holds its end values.
    EXPECT_FLOAT_EQ(evaluate(e, -0.5f), evaluate(e, 0.0f));
    EXPECT_FLOAT_EQ(evaluate(e, 1.5f), evaluate(e, 1.0f));
  }
}

TEST(Easing, Midpoints) {
  struct Case {
    Ease ease;
    float mid;
  };
  // The power curves can be checked by hand: InCubic gives 0.5^3 = 0.125, and OutCubic is its
  // mirror, 1 - 0.125 = 0.875. Back, elastic, spring and punch leave the range from 0 to 1, so
  // evaluate must not clamp its result.
  const Case cases[] = {
      {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},
      {Ease::OutQuart, 0.9375f},     {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},   {Ease::InExpo, 0.03125f},
      {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},  {Ease::InBack, -0.0876975f},
      {Ease::OutBack, 1.0876975f},   {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::Spring, 1.0510158f},    {Ease::Punch, -0.0270633f},
      {Ease::InOutQuad, 0.5f},       {Ease::InOutCubic, 0.5f},      {Ease::InOutQuart, 0.5f},
      {Ease::InOutQuint, 0.5f},      {Ease::InOutSine, 0.5f},       {Ease::InOutExpo, 0.5f},
      {Ease::InOutCirc, 0.5f},       {Ease::InOutBounce, 0.5f},     {Ease::InOutBack, 0.5f},
      {Ease::InOutElastic, 0.5f},
  };
  // A curve that is added to the count without a midpoint here stops the build.
  static_assert(std::size(cases) == kEaseCount);
  for (const Case& c : cases) EXPECT_NEAR(evaluate(c.ease, 0.5f), c.mid, 1e-5f) << easeName(c.ease);
}

TEST(Easing, InOutCurvesJoinAtTheMiddleAndMirrorTheirHalves) {
  const Ease inOut[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                        Ease::InOutSine, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBounce,
                        Ease::InOutBack, Ease::InOutElastic};
  for (Ease e : inOut) {
    SCOPED_TRACE(std::string(easeName(e)));
    // The halves must meet at the middle without a jump. Circ sets the tolerance: a millionth to
    // either side it gives about 0.499 and 0.501, a gap of 0.002.
    EXPECT_NEAR(evaluate(e, 0.499999f), evaluate(e, 0.500001f), 3e-3f);  // circ is vertical there
    // The second half is the first turned about the middle point: InOutQuad gives 0.08 at 0.2 and
    // 0.92 at 0.8, which add up to 1.
    for (float t : {0.1f, 0.2f, 0.35f}) EXPECT_NEAR(evaluate(e, t) + evaluate(e, 1.0f - t), 1.0f, 1e-4f);
  }
}

TEST(Easing, NamesRoundTripAndShortFormsParse) {
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(easeFromName(easeName(at(i))), at(i));
  EXPECT_EQ(easeName(Ease::InOutSine), "easeInOutSine");
  // The "ease" prefix may be left out and letter case does not count, but the prefix alone or an
  // unknown curve yields nullopt, not a default curve.
  EXPECT_EQ(easeFromName("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(easeFromName("EASEINOUTSINE"), Ease::InOutSine);
  EXPECT_EQ(easeFromName("Linear"), Ease::Linear);
  EXPECT_EQ(easeFromName("easeOutWobble"), std::nullopt);
  EXPECT_EQ(easeFromName(""), std::nullopt);
  EXPECT_EQ(easeFromName("ease"), std::nullopt);
}

}  // namespace
}  // namespace sp::tween
