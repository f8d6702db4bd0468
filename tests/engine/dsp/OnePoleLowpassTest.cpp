/*
 * Checks that OnePoleLowpass, once prepared at any tested rate, puts its corner at a quarter of
 * the rate with the same coefficient, approaches a unit step as 1 - e^(-pi/2 n), and outputs zero
 * before prepare.
 */
#include "engine/dsp/OnePoleLowpass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kPi2 = 1.5707963267948966;
constexpr double kQuarterRateCoefficient = 0.79212042; // 1 - e^(-pi/2)
} // namespace

class OnePoleLowpassRates : public testing::TestWithParam<double>
{
};

TEST_P (OnePoleLowpassRates, CornerSitsAtAQuarterOfTheRate)
{
    OnePoleLowpass smoother;
    smoother.prepare (GetParam());

    EXPECT_FLOAT_EQ (smoother.cutoffHz, (float) (GetParam() / 4.0));
    EXPECT_NEAR (smoother.coefficient, kQuarterRateCoefficient, 1e-6);
}

TEST_P (OnePoleLowpassRates, StepResponseCoversAllButEToTheMinusHalfPiPerSample)
{
    OnePoleLowpass smoother;
    smoother.prepare (GetParam());

    // From a zero state the first output is just the coefficient, about 0.792; each later step
    // covers that fraction of the remaining gap.
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR (smoother.process (1.0f), 1.0 - std::exp (-kPi2 * n), 1e-6) << "step " << n;
}

INSTANTIATE_TEST_SUITE_P (Table, OnePoleLowpassRates, testing::Values (22050.0, 44100.0, 48000.0, 96000.0, 192000.0));

TEST (OnePoleLowpass, HoldsItsStateUntilPrepared)
{
    OnePoleLowpass smoother;

    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (smoother.process (1.0f), 0.0f);
}
