/*
 * Checks the processor's parameters against the ExpectedParameters table: their host order, IDs
 * and version hints, the ranges, labels and defaults of the continuous ones, the lists and
 * defaults of the choices, and the plain values the engine reads at start. It also checks the
 * two-part quadratic ResonanceMapping curve in both directions, and how typed text without a
 * number is answered. expectedOfKind splits the table into floats and choices, keeping table
 * order.
 */
#include "engine/ResonanceMapping.h"
#include "engine/ZeltoAudioProcessor.h"
#include "support/ExpectedParameters.h"
#include "support/ProcessorHelpers.h"

#include <cmath>
#include <gtest/gtest.h>

using ProcessorHelpers::parameter;

namespace
{
using ExpectedParameters::Parameter;

// The split is by the table's own isChoice flag, not by the processor's parameter types.
std::vector<Parameter> expectedOfKind (bool choice)
{
    std::vector<Parameter> found;

    for (const auto& e : ExpectedParameters::all())
        if (e.isChoice() == choice)
            found.push_back (e);

    return found;
}

std::vector<Parameter> expectedFloats() { return expectedOfKind (false); }
std::vector<Parameter> expectedChoices() { return expectedOfKind (true); }
} // namespace

TEST (ParameterLayout, HostSeesTwentyParametersInOrderWithVersionHintZero)
{
    ZeltoAudioProcessor processor;
    const auto& params = processor.getParameters();

    const auto& hostOrder = ExpectedParameters::all();
    ASSERT_EQ (params.size(), (int) hostOrder.size());

    // IDs are compared position by position, so a reordering of the layout fails here even when
    // every ID is present.
    for (int i = 0; i < params.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (hostOrder[(size_t) i].id)) << "position " << i;
        EXPECT_EQ (ranged->getVersionHint(), 0);
        EXPECT_TRUE (ranged->isAutomatable());
    }
}

TEST (ParameterLayout, ContinuousParametersHaveTheirRangesDefaultsAndLabels)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : expectedFloats())
    {
        SCOPED_TRACE (e.id);
        // The cast fails, and the assertion stops this entry, if a float in the table is built as
        // some other parameter type.
        auto* p = dynamic_cast<const juce::AudioParameterFloat*> (&parameter (processor, e.id));
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getName (100), juce::String (e.name));
        EXPECT_EQ (p->getLabel(), juce::String (e.label));
        EXPECT_FLOAT_EQ (p->range.start, (float) e.start);
        EXPECT_FLOAT_EQ (p->range.end, (float) e.end);
        EXPECT_FLOAT_EQ (p->range.interval, (float) e.interval);
        EXPECT_FLOAT_EQ (p->range.skew, (float) e.skew);
        EXPECT_FALSE (p->range.symmetricSkew);
        // The normalised default is mapped back to a plain value and compared with the table's
        // default snapped to its interval.
        EXPECT_NEAR (p->convertFrom0to1 (static_cast<const juce::AudioProcessorParameter*> (p)->getDefaultValue()), e.defaultOnInterval(), 1.0e-4);
    }
}

TEST (ParameterLayout, ChoiceParametersHaveTheirListsAndDefaults)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : expectedChoices())
    {
        SCOPED_TRACE (e.id);
        // A table choice must be built as an AudioParameterChoice.
        auto* p = dynamic_cast<const juce::AudioParameterChoice*> (&parameter (processor, e.id));
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getName (100), juce::String (e.name));
        EXPECT_EQ (p->getLabel(), juce::String());
        ASSERT_EQ (p->choices.size(), (int) e.choices.size());

        for (size_t i = 0; i < e.choices.size(); ++i)
            EXPECT_EQ (p->choices[(int) i], juce::String (e.choices[i]));

        // Both the index and the displayed text must be the table's default choice.
        EXPECT_EQ (p->getIndex(), e.defaultIndex());
        EXPECT_EQ (p->getCurrentValueAsText(), juce::String (e.choices[(size_t) e.defaultIndex()]));
    }
}

TEST (ParameterLayout, EngineReadsPlainDefaults)
{
    ZeltoAudioProcessor processor;

    // Continuous parameters hold plain values in their raw storage. Choices hold their index as a
    // float.
    for (const auto& e : expectedFloats())
        EXPECT_NEAR (processor.parameters.getRawParameterValue (e.id)->load(), e.defaultOnInterval(), 1.0e-4) << e.id;

    for (const auto& e : expectedChoices())
        EXPECT_EQ (processor.parameters.getRawParameterValue (e.id)->load(), (float) e.defaultIndex()) << e.id;
}

// The resonance knob: lower half of its travel 0.1 .. 2, upper half 2 .. 10, each quadratic.
TEST (ResonanceMapping, FixedPointsOfTheTravel)
{
    struct Case
    {
        float normalised, value;
    };

    // In each half the value grows with the square of the position within that half. For example,
    // 0.25 is halfway through the lower half, giving 0.1 + 1.9 * 0.5² = 0.575, and 0.75 gives 2 +
    // 8 * 0.5² = 4.
    const Case cases[] = {
        { 0.0f, 0.1f },
        { 0.25f, 0.1f + 1.9f * 0.25f },
        { 0.5f, 2.0f },
        { 0.75f, 2.0f + 8.0f * 0.25f },
        { 1.0f, 10.0f },
    };

    for (const auto& c : cases)
    {
        // Every fixed point is checked in both directions.
        EXPECT_NEAR (ResonanceMapping::toValue (c.normalised), c.value, 1.0e-6f) << c.normalised;
        EXPECT_NEAR (ResonanceMapping::toNormalised (c.value), c.normalised, 1.0e-6f) << c.value;
    }

    // The parameter itself maps through the same curve, then snaps to its interval.
    ZeltoAudioProcessor processor;
    auto& p = parameter (processor, "RESONANCE");
    EXPECT_NEAR (p.convertFrom0to1 (0.0f), 0.1f, 1.0e-6f);
    EXPECT_NEAR (p.convertFrom0to1 (0.5f), 2.0f, 1.0e-6f);
    EXPECT_NEAR (p.convertFrom0to1 (1.0f), 10.0f, 1.0e-6f);
    // 0.575 snaps to 0.58 at the 0.01 interval.
    EXPECT_NEAR (p.convertFrom0to1 (0.25f), 0.58f, 1.0e-6f);
    // 4 is the upper half's midpoint value, the inverse of the 0.75 row above.
    EXPECT_NEAR (p.convertTo0to1 (4.0f), 0.75f, 1.0e-6f);
}

TEST (ResonanceMapping, TheTwoMappingsInvertEachOtherAcrossTheWholeTravel)
{
    // 1001 evenly spaced positions from 0 to 1, each with an absolute tolerance of 2e-6.
    for (int i = 0; i <= 1000; ++i)
    {
        const float n = (float) i / 1000.0f;
        EXPECT_NEAR (ResonanceMapping::toNormalised (ResonanceMapping::toValue (n)), n, 2.0e-6f) << n;
    }

    // The tolerance scales with v because the step is accumulated in float and values reach 10.
    for (float v = 0.1f; v <= 10.0f; v += 0.01f)
        EXPECT_NEAR (ResonanceMapping::toValue (ResonanceMapping::toNormalised (v)), v, 2.0e-5f * v) << v;

    // Both halves meet at the seam.
    EXPECT_FLOAT_EQ (ResonanceMapping::toNormalised (2.0f), 0.5f);
    // Values just either side of 2 land within 0.01 of the seam, so the curve has no jump there.
    EXPECT_NEAR (ResonanceMapping::toNormalised (2.0001f), 0.5f, 0.01f);
    EXPECT_NEAR (ResonanceMapping::toNormalised (1.9999f), 0.5f, 0.01f);
}

TEST (ResonanceMapping, ValuesOutsideTheRangeClampToItsEnds)
{
    // The value 0 lies below the range's start of 0.1 and still clamps to 0.
    EXPECT_EQ (ResonanceMapping::toNormalised (0.0f), 0.0f);
    EXPECT_EQ (ResonanceMapping::toNormalised (-5.0f), 0.0f);
    EXPECT_EQ (ResonanceMapping::toNormalised (50.0f), 1.0f);
}

TEST (ResonanceMapping, SnapsToItsIntervalOfOneHundredth)
{
    ZeltoAudioProcessor processor;
    auto& p = parameter (processor, "RESONANCE");
    // 0.707 is stored as 0.71 by the parameter, which is the snapped value the NaN test in the
    // ProcessBlock tests contrasts with the DSP default.
    EXPECT_NEAR (p.getNormalisableRange().snapToLegalValue (0.707f), 0.71f, 1.0e-6f);
    EXPECT_NEAR (p.getNormalisableRange().snapToLegalValue (3.333f), 3.33f, 1.0e-6f);
}

// What a host's value field hands over is taken as the new value: text that holds no number, or
// names no choice, answers with the value in force, so typing junk moves nothing.
TEST (ParameterLayout, TypedTextWithoutANumberAnswersWithTheCurrentValue)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : ExpectedParameters::all())
    {
        SCOPED_TRACE (e.id);
        auto& p = parameter (processor, e.id);
        // Each parameter is moved to the top of its range first, so an answer equal to its default
        // or to 0 cannot pass by accident.
        p.setValueNotifyingHost (1.0f);
        const auto current = p.getValue();

        // The list covers empty text, whitespace only, nan and inf words with and without units,
        // lone signs and points, a doubled sign, an exponent without a mantissa, and a unit or
        // letter before the digits.
        for (const auto* text : { "", "  ", "abc", "nan", "-NaN", "NaN Hz", "inf", "-inf", "-", "+", ".", "-.", "+-5", "e5", "Hz", "x1" })
            EXPECT_EQ (p.getValueForText (text), current) << "'" << text << "'";
    }

    // Numbers as the framework reads them: leading white space, a point without a digit before
    // it, a unit after them.
    const auto& intensity = parameter (processor, "LFO_INTENSITY");
    EXPECT_FLOAT_EQ (intensity.getValueForText ("-.5"), intensity.convertTo0to1 (-0.5f));
    EXPECT_FLOAT_EQ (intensity.getValueForText ("  +.25"), intensity.convertTo0to1 (0.25f));

    const auto& cutoff = parameter (processor, "CUTOFF");
    EXPECT_FLOAT_EQ (cutoff.getValueForText ("2500 Hz"), cutoff.convertTo0to1 (2500.0f));
    // An overflowing number saturates to the top of the range rather than being ignored.
    EXPECT_FLOAT_EQ (cutoff.getValueForText ("1e999"), 1.0f);

    // Choices in any case, around white space.
    const auto& oversampling = parameter (processor, "OVERSAMPLING");
    // Normalised 0.5 and 1.0 are the middle and last of the oversampling choices; matching ignores
    // case and surrounding spaces.
    EXPECT_FLOAT_EQ (oversampling.getValueForText ("2x"), 0.5f);
    EXPECT_FLOAT_EQ (oversampling.getValueForText (" 4X "), 1.0f);
}
