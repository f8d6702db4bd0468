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

// A host's text field hands over what the user typed. A float reads the number its text starts
// with, as the framework reads it ("1e999" as an infinity, so the range's end); neither a very
// long exponent nor the text of a non-number may give anything else.
TEST_F (ZeltoParameterTest, TypedTextGivesANormalisedValueWithinTheRange)
{
    for (const auto& expected : ExpectedParameters::all())
    {
        if (expected.isChoice())
            continue;

        SCOPED_TRACE (expected.name);
        auto& hosted = parameter (expected.name);
        const auto valueFor = [&hosted] (const char* text)
        { return hosted.getValueForText (text); };

        for (const auto* text : { "nan", "-nan", "NaN Hz", "inf", "-inf", "1e99999999999", "-1e99999999999", "1e-99999999999", "1e0000000000001", "garbage" })
        {
            SCOPED_TRACE (text);
            const auto value = valueFor (text);
            EXPECT_TRUE (std::isfinite (value));
            EXPECT_GE (value, 0.0f);
            EXPECT_LE (value, 1.0f);
        }

        EXPECT_EQ (valueFor ("1e99999999999"), valueFor ("1e999"));
        EXPECT_EQ (valueFor ("-1e99999999999"), valueFor ("-1e999"));
        EXPECT_EQ (valueFor ("1e-99999999999"), valueFor ("0"));
        EXPECT_EQ (valueFor ("1e0000000000001"), valueFor ("10"));
        EXPECT_EQ (valueFor ("nan"), valueFor ("garbage"));
    }
}

namespace
{
// The decimals the framework shows for a float: as many as its interval has.
int decimalsOf (double interval)
{
    int decimals = 0;

    while (decimals < 6 && std::abs (interval * std::pow (10.0, decimals) - std::round (interval * std::pow (10.0, decimals))) > 1.0e-6)
        ++decimals;

    return decimals;
}

// Texts a user may type that hold no number, or name no choice.
const char* const junkTexts[] = { "", " ", "abc", "nan", "-nan", "NaN Hz", "inf", "-", ".", "Hz", "e5", "+-5" };
} // namespace

// The host sets what getParamValueByString answers. Text without a number leaves a float where it
// is, and text that names no choice leaves a choice; numbers, with or without the unit, and the
// choices' own texts still set them.
TEST_F (ZeltoParameterTest, TypedTextWithoutANumberLeavesTheParameterWhereItIs)
{
    for (const auto& expected : ExpectedParameters::all())
    {
        SCOPED_TRACE (expected.name);
        auto& hosted = parameter (expected.name);

        // A legal value away from the default, typed as the host shows it.
        std::vector<std::string> typed;
        std::string shown;

        if (expected.isChoice())
        {
            shown = expected.choices.back();
            typed = { shown, " " + juce::String (shown).toUpperCase().toStdString() + " " };
        }
        else
        {
            const auto plain = expected.start + expected.interval * std::round (0.3 * (expected.end - expected.start) / expected.interval);
            shown = juce::String (plain, decimalsOf (expected.interval)).toStdString();
            typed = { shown, shown + " " + expected.label, " " + shown + expected.label };
        }

        for (const auto& text : typed)
        {
            SCOPED_TRACE ("'" + text + "'");
            Vst3Host::setNormalisedValue (hosted, 0.0f);
            Vst3Host::setParameterFromText (hosted, text);
            EXPECT_EQ (hosted.getCurrentValueAsText().toStdString(), shown);
        }

        const auto value = hosted.getValue();

        auto junk = std::vector<std::string> (std::begin (junkTexts), std::end (junkTexts));

        if (expected.isChoice())
            junk.insert (junk.end(), { "1", "x" + shown });

        for (const auto& text : junk)
        {
            SCOPED_TRACE ("'" + text + "'");
            EXPECT_EQ (hosted.getValueForText (text), value);
            Vst3Host::setParameterFromText (hosted, text);
            EXPECT_EQ (hosted.getCurrentValueAsText().toStdString(), shown);
        }
    }
}
