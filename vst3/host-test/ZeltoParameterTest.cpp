// The parameter list a host shows for Zelto.vst3: order, names, units, steps and the text of
// each default value. The default texts are the framework's: a float shows its value rounded to
// the legal step with as many decimals as its interval has, a choice shows its entry.

#include "HostedZelto.h"

namespace
{
constexpr int continuous = 0;

struct ExpectedParameter
{
    const char* name;
    const char* label;
    int steps; // number of choices; continuous for a float
    const char* defaultText;
};

const ExpectedParameter expectedParameters[] {
    { "Cutoff", "Hz", continuous, "1000" },
    { "Resonance", "", continuous, "0.71" }, // 0.707 snapped to the 0.01 grid
    { "Filter Mix", "LP-HP", continuous, "0.00" },
    { "Input Drive", "dB", continuous, "0.0" },
    { "Output", "dB", continuous, "0.0" },
    { "Slope", "", 2, "12 dB/oct" },
    { "Non-Linearity", "JFET", continuous, "0.00" },
    { "Oversampling", "", 3, "1x" },
    { "Dry/Wet", "", continuous, "1.000" },
    { "Sidechain Source", "", 2, "Internal" },
    { "LFO Waveform", "", 6, "Triangle" },
    { "LFO Speed", "Hz", continuous, "1.00" },
    { "LFO Sync", "", 2, "Free" },
    { "LFO Sync Rate", "", 16, "1/8" },
    { "LFO Intensity", "", continuous, "0.00" },
    { "LFO Phase", "", continuous, "0.000" },
    { "Env Attack", "ms", continuous, "10.0" },
    { "Env Release", "ms", continuous, "200" },
    { "Env Sensitivity", "", continuous, "1.00" },
    { "Env Intensity", "", continuous, "0.00" },
    // Added by the VST3 wrapper, since the processor has no bypass of its own.
    { "Bypass", "", 2, "Off" },
};
} // namespace

using ZeltoParameterTest = HostedZeltoTest;

TEST_F (ZeltoParameterTest, ListsTheTwentyParametersInOrderThenTheWrappersBypass)
{
    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        const auto& hosted = *parameters[i];
        SCOPED_TRACE (juce::String (i) + ": " + expected.name);

        EXPECT_EQ (hosted.getName (1024), expected.name);
        EXPECT_EQ (hosted.getLabel(), expected.label);
        EXPECT_TRUE (hosted.isAutomatable());

        if (expected.steps == continuous)
            EXPECT_FALSE (hosted.isDiscrete());
        else
            EXPECT_EQ (hosted.getNumSteps(), expected.steps);
    }
}

TEST_F (ZeltoParameterTest, ShowsEachDefaultAsTheFrameworkFormatsIt)
{
    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE (expected.name);
        auto& hosted = parameter (expected.name);

        EXPECT_FLOAT_EQ (hosted.getValue(), hosted.getDefaultValue());
        EXPECT_EQ (hosted.getCurrentValueAsText(), expected.defaultText);
    }
}

TEST_F (ZeltoParameterTest, HostRecognisesTheWrappersBypassAsTheBypassSwitch)
{
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, &parameter ("Bypass"));
}
