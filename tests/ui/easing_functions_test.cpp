// Easing curves: fixed ends, the values the formulas give inside, rising throughout, halves that meet.
#include <gtest/gtest.h>

#include "ui/EasingFunctions.h"

namespace {

// The ends are not stored because every curve must give 0 at 0 and 1 at 1.
struct Curve {
  const char* name;
  float (*f)(float);
  // Tells the in-out curves apart, since they all give 0.5 at one half.
  float atQuarter;
  float atHalf;
};

// Each value is worked out by hand from the formula and is an exact binary fraction: easeOutCubic
// at a quarter is 1 - 0.75^3 = 0.578125, easeInOutQuad is 2 * 0.25^2 = 0.125.
const Curve curves[] = {
    {"linear", EasingFunctions::linear, 0.25f, 0.5f},
    {"easeInQuad", EasingFunctions::easeInQuad, 0.0625f, 0.25f},
    {"easeOutQuad", EasingFunctions::easeOutQuad, 0.4375f, 0.75f},
    {"easeInOutQuad", EasingFunctions::easeInOutQuad, 0.125f, 0.5f},
    {"easeInCubic", EasingFunctions::easeInCubic, 0.015625f, 0.125f},
    {"easeOutCubic", EasingFunctions::easeOutCubic, 0.578125f, 0.875f},
    {"easeInOutCubic", EasingFunctions::easeInOutCubic, 0.0625f, 0.5f},
    {"easeInQuart", EasingFunctions::easeInQuart, 0.00390625f, 0.0625f},
    {"easeOutQuart", EasingFunctions::easeOutQuart, 0.68359375f, 0.9375f},
    {"easeInOutQuart", EasingFunctions::easeInOutQuart, 0.03125f, 0.5f},
    {"easeInQuint", EasingFunctions::easeInQuint, 0.0009765625f, 0.03125f},
    {"easeOutQuint", EasingFunctions::easeOutQuint, 0.7626953125f, 0.96875f},
    {"easeInOutQuint", EasingFunctions::easeInOutQuint, 0.015625f, 0.5f},
};

}  // namespace

TEST(EasingFunctions, EveryCurveRunsFromZeroToOneThroughItsFormulaValues) {
  for (const Curve& c : curves) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.f(0), 0);
    EXPECT_FLOAT_EQ(c.f(1), 1);
    EXPECT_FLOAT_EQ(c.f(0.25f), c.atQuarter);
    EXPECT_FLOAT_EQ(c.f(0.5f), c.atHalf);
    float previous = c.f(0);
    // Steps of 0.005 from just above 0 up to 1 itself; the float divisor keeps i / 200 from
    // truncating to 0.
    for (int i = 1; i <= 200; i++) {
      float value = c.f(i / 200.f);
      // The slack absorbs float rounding between neighbouring samples, so a flat stretch passes
      // but a visible dip fails.
      EXPECT_GE(value, previous - 1e-6f) << "at " << i / 200.f;
      previous = value;
    }
    // The in-out curves switch formula at one half; the two must meet there.
    EXPECT_NEAR(c.f(0.4999f), c.f(0.5f), 1e-3f);
  }
}
