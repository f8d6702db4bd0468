#include "engine/dsp/SvfStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 48000.0;
constexpr double kCapacitance = 5e-8;

SvfStage makeStage (double rate = kRate)
{
    SvfStage stage;
    stage.setSampleRate (rate);
    stage.reset();
    return stage;
}

// The prewarped integrator gain of the textbook trapezoidal SVF.
double prewarpedGain (double cutoffHz, double rate = kRate)
{
    return std::tan (kPi * cutoffHz / rate);
}

double relativeError (double actual, double expected)
{
    return std::abs (actual - expected) / std::max (std::abs (expected), 1e-30);
}

std::vector<float> testSignal (int length)
{
    std::vector<float> signal ((size_t) length);
    std::uint32_t noise = 12345u;

    for (int n = 0; n < length; ++n)
    {
        noise = noise * 1664525u + 1013904223u;
        const double white = (double) (noise >> 8) / (double) (1u << 24) - 0.5;
        signal[(size_t) n] = (float) (0.7 * std::sin (2.0 * kPi * 220.0 * n / kRate) + 0.6 * white);
    }

    return signal;
}
} // namespace

//==============================================================================
struct LinearCase
{
    float cutoffHz;
    float resonance;
    float damping;
};

// Readable, stable names for the parameterised cases (the default printer dumps raw bytes,
// padding included).
void PrintTo (const LinearCase& c, std::ostream* os) { *os << c.cutoffHz << " Hz, Q " << c.resonance; }

class SvfStageLinearIdentity : public testing::TestWithParam<LinearCase>
{
};

// For the linear model hp + k * bp + lp reproduces the input at every step, whatever the states.
TEST_P (SvfStageLinearIdentity, OutputsRecombineToTheInput)
{
    const auto c = GetParam();
    auto stage = makeStage();

    for (const float x : testSignal (4000))
    {
        const auto o = stage.process (x, c.cutoffHz, c.resonance, 0.0f, true);
        const double sum = (double) o.highpass + (double) c.damping * o.bandpass + (double) o.lowpass;
        const double scale = std::abs (o.highpass) + std::abs (c.damping * o.bandpass) + std::abs (o.lowpass) + 1.0;
        ASSERT_NEAR (sum, x, 2e-6 * scale);
    }
}

INSTANTIATE_TEST_SUITE_P (Table,
                          SvfStageLinearIdentity,
                          testing::Values (LinearCase { 20.0f, 0.1f, 10.0f },
                                           LinearCase { 1000.0f, 0.707f, 1.0f / 0.707f },
                                           LinearCase { 440.0f, 2.0f, 0.5f },
                                           LinearCase { 5000.0f, 10.0f, 0.1f },
                                           LinearCase { 20000.0f, 0.5f, 2.0f },
                                           LinearCase { 3000.0f, 0.0005f, 999.99994f }));

//==============================================================================
struct FirstStepCase
{
    float cutoffHz;
    float resonance;
    bool singleStage;
};

void PrintTo (const FirstStepCase& c, std::ostream* os)
{
    *os << c.cutoffHz << " Hz, Q " << c.resonance << (c.singleStage ? ", single stage" : ", cascaded");
}

class SvfStageJfetFirstStep : public testing::TestWithParam<FirstStepCase>
{
};

// With a silent first integrator the JFET conductance gives exactly the requested cutoff.
TEST_P (SvfStageJfetFirstStep, MatchesTheLinearStepAboveResonanceOneHalf)
{
    const auto c = GetParam();
    auto linear = makeStage();
    auto jfet = makeStage();

    const auto l = linear.process (0.8f, c.cutoffHz, c.resonance, 0.0f, c.singleStage);
    const auto j = jfet.process (0.8f, c.cutoffHz, c.resonance, 1.0f, c.singleStage);

    EXPECT_LT (relativeError (j.highpass, l.highpass), 1e-5);
    EXPECT_LT (relativeError (j.bandpass, l.bandpass), 1e-5);
    EXPECT_LT (relativeError (j.lowpass, l.lowpass), 1e-5);
    EXPECT_LT (relativeError (jfet.ic1eq, linear.ic1eq), 1e-5);
    EXPECT_LT (relativeError (jfet.ic2eq, linear.ic2eq), 1e-5);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          SvfStageJfetFirstStep,
                          testing::Values (FirstStepCase { 20.0f, 0.6f, true },
                                           FirstStepCase { 22.0f, 0.707f, true },
                                           FirstStepCase { 100.0f, 0.707f, false },
                                           FirstStepCase { 1000.0f, 2.0f, true },
                                           FirstStepCase { 7000.0f, 10.0f, false },
                                           FirstStepCase { 13000.0f, 0.51f, true },
                                           FirstStepCase { 20000.0f, 0.707f, false }));

//==============================================================================
struct ModelWeightCase
{
    float nonlinearity;
    double jfetWeight;
};

void PrintTo (const ModelWeightCase& c, std::ostream* os) { *os << "nonlinearity " << c.nonlinearity; }

class SvfStageModelChoice : public testing::TestWithParam<ModelWeightCase>
{
};

// At resonance 0.3 the JFET damping is 2 and the linear damping 1/0.3, so the first step from silence tells
// the models apart: hp = x / (k g + 1 + g^2), bp = g hp, lp = g bp, new states 2 g hp and 2 g bp.
TEST_P (SvfStageModelChoice, WeighsTheTwoModelsByTheNonlinearity)
{
    const auto c = GetParam();
    const double x = 0.5;
    const double g = prewarpedGain (1000.0);

    const auto firstStep = [&] (double damping)
    {
        const double hp = x / (damping * g + 1.0 + g * g);
        return std::vector<double> { hp, g * hp, g * g * hp, 2.0 * g * hp, 2.0 * g * g * hp };
    };

    const auto jfet = firstStep (2.0);
    const auto linear = firstStep (1.0 / 0.3);

    auto stage = makeStage();
    const auto o = stage.process ((float) x, 1000.0f, 0.3f, c.nonlinearity, true);
    const std::vector<double> actual { o.highpass, o.bandpass, o.lowpass, stage.ic1eq, stage.ic2eq };

    for (size_t i = 0; i < actual.size(); ++i)
    {
        const double expected = c.jfetWeight * jfet[i] + (1.0 - c.jfetWeight) * linear[i];
        EXPECT_LT (relativeError (actual[i], expected), 1e-5) << "output " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Table,
                          SvfStageModelChoice,
                          testing::Values (ModelWeightCase { 0.0f, 0.0 },
                                           ModelWeightCase { 0.0099f, 0.0 },
                                           ModelWeightCase { 0.01f, 0.01 },
                                           ModelWeightCase { 0.25f, 0.25 },
                                           ModelWeightCase { 0.5f, 0.5 },
                                           ModelWeightCase { 0.99f, 0.99 },
                                           ModelWeightCase { 0.9901f, 1.0 },
                                           ModelWeightCase { 1.0f, 1.0 }));

TEST (SvfStage, JustBelowTheBlendRangeIsExactlyLinear)
{
    auto linear = makeStage();
    auto almostLinear = makeStage();

    for (const float x : testSignal (500))
    {
        const auto a = linear.process (x, 1500.0f, 0.3f, 0.0f, true);
        const auto b = almostLinear.process (x, 1500.0f, 0.3f, 0.0099f, true);
        ASSERT_EQ (a.highpass, b.highpass);
        ASSERT_EQ (a.bandpass, b.bandpass);
        ASSERT_EQ (a.lowpass, b.lowpass);
    }
}

//==============================================================================
// With the input and the second integrator at 0, lp = g * bp, so one step reveals the integrator gain and with it
// the JFET's angular cutoff. With a drain voltage c * s1 below 2 * Vov the conductance is
// k Vov - k c s1 / 2, where k Vov = 2 pi fc C, so the angular cutoff is 2 pi fc - k c s1 / (2 C): it shows
// which transconductance k the table gave.
struct ConductanceCase
{
    float cutoffHz;
    double tableTransconductance;
    float nonlinearity;
    bool singleStage;
};

void PrintTo (const ConductanceCase& c, std::ostream* os)
{
    *os << c.cutoffHz << " Hz, nonlinearity " << c.nonlinearity << (c.singleStage ? ", single stage" : ", cascaded");
}

class SvfStageJfetConductance : public testing::TestWithParam<ConductanceCase>
{
};

TEST_P (SvfStageJfetConductance, DrainVoltageLowersTheCutoffThroughTheTablesTransconductance)
{
    const auto c = GetParam();
    const double nl = c.nonlinearity;
    const double drainFactor = (1.0 + (c.singleStage ? nl : 2.0 * nl)) * nl;
    const double targetOmega = 2.0 * kPi * c.cutoffHz;
    const double overdrive = targetOmega * kCapacitance / c.tableTransconductance;

    // Put the drain voltage at 75 % of 2 Vov for the expected k, so any other k shows clearly.
    const double s1 = 1.5 * overdrive / drainFactor;
    const double expectedOmega = targetOmega - c.tableTransconductance * drainFactor * s1 / (2.0 * kCapacitance);

    auto stage = makeStage();
    stage.ic1eq = (float) s1;
    const auto o = stage.processTptJfet (0.0f, c.cutoffHz, 0.707f, c.nonlinearity, c.singleStage);

    const double integratorGain = (double) o.lowpass / (double) o.bandpass;
    const double measuredOmega = 2.0 * std::atan (integratorGain) * kRate;
    EXPECT_LT (relativeError (measuredOmega, expectedOmega), 1e-3);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          SvfStageJfetConductance,
                          testing::Values (ConductanceCase { 22.0f, 0.00012, 1.0f, true }, // looked up as 25 Hz
                                           ConductanceCase { 25.0f, 0.00012, 1.0f, true },
                                           ConductanceCase { 37.5f, 0.000125, 1.0f, true },
                                           ConductanceCase { 175.0f, 0.0001825, 1.0f, false },
                                           ConductanceCase { 1000.0f, 0.0004, 0.6f, true },
                                           ConductanceCase { 3750.0f, 0.00068, 0.6f, false },
                                           ConductanceCase { 13000.0f, 0.001, 1.0f, true },
                                           ConductanceCase { 17000.0f, 0.00125, 1.0f, false },
                                           ConductanceCase { 20000.0f, 0.0015, 1.0f, true }));

TEST (SvfStage, LargeDrainVoltageClosesTheJfetToTwentyRadiansPerSecond)
{
    auto stage = makeStage();
    stage.ic1eq = 10.0f; // far beyond 2 * Vov at 1 kHz
    const auto o = stage.process (0.0f, 1000.0f, 0.707f, 1.0f, true);

    const double expectedGain = std::tan (20.0 / (2.0 * kRate)); // about 3.2 Hz
    EXPECT_LT (relativeError ((double) o.lowpass / o.bandpass, expectedGain), 1e-4);
}

//==============================================================================
// With the input and the second integrator at 0, hp = -(fb + g s1) / (kd g + 1 + g^2) gives the shaped feedback.
struct FeedbackCase
{
    float s1;
    float resonance;
    double expectedFeedback;
};

void PrintTo (const FeedbackCase& c, std::ostream* os) { *os << "s1 " << c.s1 << ", Q " << c.resonance; }

class SvfStageJfetFeedback : public testing::TestWithParam<FeedbackCase>
{
};

TEST_P (SvfStageJfetFeedback, IsShapedAndLimitedAtFullNonlinearity)
{
    const auto c = GetParam();
    auto stage = makeStage();
    stage.ic1eq = c.s1;
    const auto o = stage.process (0.0f, 1000.0f, c.resonance, 1.0f, true);

    const double g = (double) o.lowpass / (double) o.bandpass;
    const double kd = c.resonance > 0.5f ? 1.0 / c.resonance : 2.0;
    const double feedback = -(double) o.highpass * (kd * g + 1.0 + g * g) - g * c.s1;
    EXPECT_LT (relativeError (feedback, c.expectedFeedback), 1e-4);
}

// Full non-linearity: limit L = 1.5, shape s = 0.3, fb' = fb / (|fb| / L * (1 - s) + s).
INSTANTIATE_TEST_SUITE_P (Table,
                          SvfStageJfetFeedback,
                          testing::Values (FeedbackCase { 1e-4f, 1.0f, 1e-4 / (1e-4 / 1.5 * 0.7 + 0.3) }, // ~ 1/0.3 gain
                                           FeedbackCase { -1e-4f, 0.4f, -2e-4 / (2e-4 / 1.5 * 0.7 + 0.3) },
                                           FeedbackCase { 0.3f, 2.0f, 0.15 / (0.15 / 1.5 * 0.7 + 0.3) },
                                           FeedbackCase { 5.0f, 1.0f, 1.5 },
                                           FeedbackCase { -5.0f, 1.0f, -1.5 }));
