#include "engine/dsp/OptoFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
OptoFollower makeFollower (double rate, float attackMs, float releaseMs, float sensitivity = 1.0f)
{
    OptoFollower follower;
    follower.setSampleRate (rate);
    follower.setAttackMs (attackMs);
    follower.setReleaseMs (releaseMs);
    follower.setSensitivity (sensitivity);
    return follower;
}

/** Both stages decaying in silence from fast = f0 and slow = s0, with release time constants in samples: the fast
    state falls as a_f^n, and the slow one, fed by it, as s0 a_s^n + (1 - a_s) f0 a_f (a_s^n - a_f^n) / (a_s - a_f). */
struct SilentDecay
{
    double fastSamples, slowSamples;

    double fastAfter (double f0, int n) const { return f0 * std::pow (std::exp (-1.0 / fastSamples), n); }

    double slowAfter (double f0, double s0, int n) const
    {
        const double af = std::exp (-1.0 / fastSamples);
        const double as = std::exp (-1.0 / slowSamples);
        return s0 * std::pow (as, n) + (1.0 - as) * f0 * af * (std::pow (as, n) - std::pow (af, n)) / (as - af);
    }
};

// The single-precision coefficients are off by up to about 6e-4 of themselves (1 - exp(-1/9600) keeps only a few
// digits), which shifts a decay by about 1e-3 after five time constants.
constexpr double kDecayTolerance = 2e-3;

double shaped (double slow)
{
    return slow / (1.0 + slow);
}

float runFor (OptoFollower& follower, float key, int samples)
{
    float envelope = 0.0f;

    for (int n = 0; n < samples; ++n)
        envelope = follower.processSample (key);

    return envelope;
}
} // namespace

//==============================================================================
struct SteadyCase
{
    float key;
    float sensitivity;
    double expected;
};

std::ostream& operator<< (std::ostream& os, const SteadyCase& c)
{
    return os << "key " << c.key << ", sensitivity " << c.sensitivity;
}

class OptoFollowerSteadyKey : public testing::TestWithParam<SteadyCase>
{
};

// A steady key of level L (after the sensitivity) settles at L / (1 + L).
TEST_P (OptoFollowerSteadyKey, SettlesAtTheSaturatedLevel)
{
    const auto c = GetParam();
    auto follower = makeFollower (48000.0, 1.0f, 10.0f, c.sensitivity);
    EXPECT_NEAR (runFor (follower, c.key, 48000), c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          OptoFollowerSteadyKey,
                          testing::Values (SteadyCase { 1.0f, 1.0f, 0.5 },
                                           SteadyCase { -1.0f, 1.0f, 0.5 }, // rectified
                                           SteadyCase { 1.0f, 10.0f, 10.0 / 11.0 },
                                           SteadyCase { 0.5f, 1.0f, 1.0 / 3.0 },
                                           SteadyCase { -0.25f, 2.0f, 1.0 / 3.0 },
                                           SteadyCase { 0.05f, 0.1f, 0.005 / 1.005 },
                                           SteadyCase { 0.0f, 10.0f, 0.0 }));

//==============================================================================
struct CoefficientCase
{
    double rate;
    float attackMs, releaseMs;
    double fastAttackSamples, fastReleaseSamples, slowAttackSamples, slowReleaseSamples;
};

std::ostream& operator<< (std::ostream& os, const CoefficientCase& c)
{
    return os << c.rate << " Hz, attack " << c.attackMs << " ms, release " << c.releaseMs << " ms";
}

class OptoFollowerCoefficients : public testing::TestWithParam<CoefficientCase>
{
};

// Each coefficient is 1 - exp(-1 / time constant in samples); the fast stage runs at a tenth of the set times.
TEST_P (OptoFollowerCoefficients, FollowTheTimeConstantsInSamples)
{
    const auto c = GetParam();
    const auto follower = makeFollower (c.rate, c.attackMs, c.releaseMs);
    const auto coefficientFor = [] (double samples)
    { return 1.0 - std::exp (-1.0 / samples); };

    // 1 - exp(x) in single precision is exact only to about an ulp of 1.
    EXPECT_NEAR (follower.fastAttackCoef, coefficientFor (c.fastAttackSamples), 1e-7);
    EXPECT_NEAR (follower.fastReleaseCoef, coefficientFor (c.fastReleaseSamples), 1e-7);
    EXPECT_NEAR (follower.slowAttackCoef, coefficientFor (c.slowAttackSamples), 1e-7);
    EXPECT_NEAR (follower.slowReleaseCoef, coefficientFor (c.slowReleaseSamples), 1e-7);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          OptoFollowerCoefficients,
                          testing::Values (CoefficientCase { 48000.0, 1.0f, 10.0f, 4.8, 48.0, 48.0, 480.0 },
                                           CoefficientCase { 48000.0, 10.0f, 200.0f, 48.0, 960.0, 480.0, 9600.0 },
                                           CoefficientCase { 44100.0, 100.0f, 1000.0f, 441.0, 4410.0, 4410.0, 44100.0 },
                                           CoefficientCase { 22050.0, 1.0f, 10.0f, 2.205, 22.05, 22.05, 220.5 },
                                           CoefficientCase { 192000.0, 2.5f, 50.0f, 48.0, 960.0, 480.0, 9600.0 }));

TEST (OptoFollower, OneMillisecondAttackAt48kHzHasAFastCoefficientOfAbout0188)
{
    EXPECT_NEAR (makeFollower (48000.0, 1.0f, 200.0f).fastAttackCoef, 0.188, 5e-4);
}

//==============================================================================
TEST (OptoFollower, StaysAtZeroUntilPrepared)
{
    OptoFollower follower;

    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (follower.processSample (1.0f), 0.0f);
}

// Both states settle at 1 under a full-scale key; 200 ms release at 48 kHz is 960 samples fast, 9600 slow.
TEST (OptoFollower, DecaysInSilenceWithTheReleaseTimesAndRisesAgainWithTheKey)
{
    auto follower = makeFollower (48000.0, 10.0f, 200.0f);
    runFor (follower, 1.0f, 48000);

    const SilentDecay release { 960.0, 9600.0 };
    float previous = 0.5f;

    for (int n = 1; n <= 48000; ++n)
    {
        const float envelope = follower.processSample (0.0f);
        ASSERT_LE (envelope, previous) << "sample " << n;
        previous = envelope;

        if (n % 12000 == 0)
        {
            EXPECT_NEAR (envelope / shaped (release.slowAfter (1.0, 1.0, n)), 1.0, kDecayTolerance) << "sample " << n;
        }
    }

    EXPECT_GT (runFor (follower, 1.0f, 4800), 0.49f); // 100 ms is ten slow attack time constants
}

// A longer release in the middle of a decay continues from the current levels, only more slowly.
TEST (OptoFollower, ReleaseChangeMidDecayContinuesFromTheCurrentLevel)
{
    auto follower = makeFollower (48000.0, 10.0f, 200.0f);
    runFor (follower, 1.0f, 48000);

    const int before = 4800;
    const float levelBeforeChange = runFor (follower, 0.0f, before);
    follower.setReleaseMs (1000.0f);
    const float levelAfterChange = follower.processSample (0.0f);
    EXPECT_NEAR (levelAfterChange, levelBeforeChange, 1e-4f);

    const SilentDecay shortRelease { 960.0, 9600.0 };
    const SilentDecay longRelease { 4800.0, 48000.0 };
    const double fastAtChange = shortRelease.fastAfter (1.0, before);
    const double slowAtChange = shortRelease.slowAfter (1.0, 1.0, before);
    const int after = 9600;

    const float envelope = runFor (follower, 0.0f, after - 1);
    EXPECT_NEAR (envelope / shaped (longRelease.slowAfter (fastAtChange, slowAtChange, after)), 1.0, kDecayTolerance);
}

TEST (OptoFollower, StaysWithinZeroAndOneForLoudKeysAtAnyRate)
{
    for (const double rate : { 22050.0, 44100.0, 192000.0 })
    {
        auto follower = makeFollower (rate, 1.0f, 10.0f, 10.0f);

        for (int n = 0; n < 10000; ++n)
        {
            const float envelope = follower.processSample ((n / 100) % 2 == 0 ? 1.0e6f : -3.0f);
            ASSERT_TRUE (envelope >= 0.0f && envelope <= 1.0f) << envelope << " at " << rate << " Hz";
        }
    }
}
