// The parameter list a host shows for Zelto.vst3: order, names, units, steps and the text of
// each default value. The default texts are the framework's: a float shows its value rounded to
// the legal step with as many decimals as its interval has, a choice shows its entry.

#include "HostedZelto.h"
#include "support/ExpectedParameters.h"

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

std::vector<ExpectedParameter> expectedParameters()
{
    std::vector<ExpectedParameter> expected;

    for (const auto& p : ExpectedParameters::all())
        expected.push_back ({ p.name, p.label, p.isChoice() ? (int) p.choices.size() : continuous, p.defaultText.c_str() });

    // Added by the VST3 wrapper, since the processor has no bypass of its own.
    expected.push_back ({ "Bypass", "", 2, "Off" });
    return expected;
}
} // namespace

using ZeltoParameterTest = HostedZeltoTest;

TEST_F (ZeltoParameterTest, ListsTheTwentyParametersInOrderThenTheWrappersBypass)
{
    const auto& parameters = instance->getParameters();
    const auto expectedList = expectedParameters();
    ASSERT_EQ (parameters.size(), (int) expectedList.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedList[(size_t) i];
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
    for (const auto& expected : expectedParameters())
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
