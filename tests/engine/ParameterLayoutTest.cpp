#include "engine/ResonanceMapping.h"
#include "engine/ZeltoAudioProcessor.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
struct ExpectedFloat
{
    const char* id;
    const char* name;
    float start, end, interval, skew, defaultValue;
    const char* label;
};

struct ExpectedChoice
{
    const char* id;
    const char* name;
    std::vector<const char*> choices;
    int defaultIndex;
};

// Host order, as the parameter list of the product defines it.
const std::vector<const char*> hostOrder {
    "CUTOFF",
    "RESONANCE",
    "MIX",
    "DRIVE",
    "OUTPUT",
    "SLOPE",
    "NONLINEARITY",
    "OVERSAMPLING",
    "DRY_WET",
    "SC_SOURCE",
    "LFO_WAVEFORM",
    "LFO_SPEED",
    "LFO_SYNC",
    "LFO_SPEED_IDX",
    "LFO_INTENSITY",
    "LFO_PHASE",
    "ENV_ATTACK",
    "ENV_RELEASE",
    "ENV_SENSITIVITY",
    "ENV_INTENSITY"
};

const std::vector<ExpectedFloat> floats {
    { "CUTOFF", "Cutoff", 20.0f, 20000.0f, 1.0f, 0.25f, 1000.0f, "Hz" },
    { "RESONANCE", "Resonance", 0.1f, 10.0f, 0.01f, 1.0f, 0.707f, "" },
    { "MIX", "Filter Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f, "LP-HP" },
    { "DRIVE", "Input Drive", -20.0f, 20.0f, 0.1f, 1.0f, 0.0f, "dB" },
    { "OUTPUT", "Output", -20.0f, 20.0f, 0.1f, 1.0f, 0.0f, "dB" },
    { "NONLINEARITY", "Non-Linearity", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f, "JFET" },
    { "DRY_WET", "Dry/Wet", 0.0f, 1.0f, 0.001f, 1.0f, 1.0f, "" },
    { "LFO_SPEED", "LFO Speed", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f, "Hz" },
    { "LFO_INTENSITY", "LFO Intensity", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f, "" },
    { "LFO_PHASE", "LFO Phase", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, "" },
    { "ENV_ATTACK", "Env Attack", 1.0f, 100.0f, 0.5f, 0.5f, 10.0f, "ms" },
    { "ENV_RELEASE", "Env Release", 10.0f, 1000.0f, 1.0f, 0.5f, 200.0f, "ms" },
    { "ENV_SENSITIVITY", "Env Sensitivity", 0.1f, 10.0f, 0.05f, 0.5f, 1.0f, "" },
    { "ENV_INTENSITY", "Env Intensity", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f, "" },
};

const std::vector<ExpectedChoice> choices {
    { "SLOPE", "Slope", { "12 dB/oct", "24 dB/oct" }, 0 },
    { "OVERSAMPLING", "Oversampling", { "1x", "2x", "4x" }, 0 },
    { "SC_SOURCE", "Sidechain Source", { "Internal", "External" }, 0 },
    { "LFO_WAVEFORM", "LFO Waveform", { "Triangle", "Sine", "Square", "Ramp Up", "Ramp Down", "S&H" }, 0 },
    { "LFO_SYNC", "LFO Sync", { "Free", "Host" }, 0 },
    { "LFO_SPEED_IDX", "LFO Sync Rate", { "8/1", "6/1", "4/1", "3/1", "2/1", "3/2", "1/1", "3/4", "1/2", "1/2T", "3/8", "1/4", "1/4T", "1/8", "1/16", "1/8T" }, 13 },
};

// The framework snaps a default to the parameter's interval: 0.707 reads as 0.71.
float snappedDefault (const ExpectedFloat& e)
{
    return e.start + e.interval * std::floor ((e.defaultValue - e.start) / e.interval + 0.5f);
}

const juce::RangedAudioParameter& find (const ZeltoAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("missing parameter ") + id);
    return *p;
}
} // namespace

TEST (ParameterLayout, HostSeesTwentyParametersInOrderWithVersionHintZero)
{
    ZeltoAudioProcessor processor;
    const auto& params = processor.getParameters();

    ASSERT_EQ (params.size(), (int) hostOrder.size());

    for (int i = 0; i < params.size(); ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (hostOrder[(size_t) i])) << "position " << i;
        EXPECT_EQ (ranged->getVersionHint(), 0);
        EXPECT_TRUE (ranged->isAutomatable());
    }
}

TEST (ParameterLayout, ContinuousParametersHaveTheirRangesDefaultsAndLabels)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : floats)
    {
        SCOPED_TRACE (e.id);
        auto* p = dynamic_cast<const juce::AudioParameterFloat*> (&find (processor, e.id));
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getName (100), juce::String (e.name));
        EXPECT_EQ (p->getLabel(), juce::String (e.label));
        EXPECT_FLOAT_EQ (p->range.start, e.start);
        EXPECT_FLOAT_EQ (p->range.end, e.end);
        EXPECT_FLOAT_EQ (p->range.interval, e.interval);
        EXPECT_FLOAT_EQ (p->range.skew, e.skew);
        EXPECT_FALSE (p->range.symmetricSkew);
        EXPECT_NEAR (p->convertFrom0to1 (static_cast<const juce::AudioProcessorParameter*> (p)->getDefaultValue()), snappedDefault (e), 1.0e-4f);
    }
}

TEST (ParameterLayout, ChoiceParametersHaveTheirListsAndDefaults)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : choices)
    {
        SCOPED_TRACE (e.id);
        auto* p = dynamic_cast<const juce::AudioParameterChoice*> (&find (processor, e.id));
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getName (100), juce::String (e.name));
        EXPECT_EQ (p->getLabel(), juce::String());
        ASSERT_EQ (p->choices.size(), (int) e.choices.size());

        for (size_t i = 0; i < e.choices.size(); ++i)
            EXPECT_EQ (p->choices[(int) i], juce::String (e.choices[i]));

        EXPECT_EQ (p->getIndex(), e.defaultIndex);
        EXPECT_EQ (p->getCurrentValueAsText(), juce::String (e.choices[(size_t) e.defaultIndex]));
    }
}

TEST (ParameterLayout, EngineReadsPlainDefaults)
{
    ZeltoAudioProcessor processor;

    for (const auto& e : floats)
        EXPECT_NEAR (processor.parameters.getRawParameterValue (e.id)->load(), snappedDefault (e), 1.0e-4f) << e.id;

    for (const auto& e : choices)
        EXPECT_EQ (processor.parameters.getRawParameterValue (e.id)->load(), (float) e.defaultIndex) << e.id;
}

// The resonance knob: lower half of its travel 0.1 .. 2, upper half 2 .. 10, each quadratic.
TEST (ResonanceMapping, FixedPointsOfTheTravel)
{
    struct Case
    {
        float normalised, value;
    };

    const Case cases[] = {
        { 0.0f, 0.1f },
        { 0.25f, 0.1f + 1.9f * 0.25f },
        { 0.5f, 2.0f },
        { 0.75f, 2.0f + 8.0f * 0.25f },
        { 1.0f, 10.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_NEAR (ResonanceMapping::toValue (c.normalised), c.value, 1.0e-6f) << c.normalised;
        EXPECT_NEAR (ResonanceMapping::toNormalised (c.value), c.normalised, 1.0e-6f) << c.value;
    }

    // The parameter itself maps through the same curve, then snaps to its interval.
    ZeltoAudioProcessor processor;
    auto& p = find (processor, "RESONANCE");
    EXPECT_NEAR (p.convertFrom0to1 (0.0f), 0.1f, 1.0e-6f);
    EXPECT_NEAR (p.convertFrom0to1 (0.5f), 2.0f, 1.0e-6f);
    EXPECT_NEAR (p.convertFrom0to1 (1.0f), 10.0f, 1.0e-6f);
    EXPECT_NEAR (p.convertFrom0to1 (0.25f), 0.58f, 1.0e-6f);
    EXPECT_NEAR (p.convertTo0to1 (4.0f), 0.75f, 1.0e-6f);
}

TEST (ResonanceMapping, TheTwoMappingsInvertEachOtherAcrossTheWholeTravel)
{
    for (int i = 0; i <= 1000; ++i)
    {
        const float n = (float) i / 1000.0f;
        EXPECT_NEAR (ResonanceMapping::toNormalised (ResonanceMapping::toValue (n)), n, 2.0e-6f) << n;
    }

    for (float v = 0.1f; v <= 10.0f; v += 0.01f)
        EXPECT_NEAR (ResonanceMapping::toValue (ResonanceMapping::toNormalised (v)), v, 2.0e-5f * v) << v;

    // Both halves meet at the seam.
    EXPECT_FLOAT_EQ (ResonanceMapping::toNormalised (2.0f), 0.5f);
    EXPECT_NEAR (ResonanceMapping::toNormalised (2.0001f), 0.5f, 0.01f);
    EXPECT_NEAR (ResonanceMapping::toNormalised (1.9999f), 0.5f, 0.01f);
}

TEST (ResonanceMapping, ValuesOutsideTheRangeClampToItsEnds)
{
    EXPECT_EQ (ResonanceMapping::toNormalised (0.0f), 0.0f);
    EXPECT_EQ (ResonanceMapping::toNormalised (-5.0f), 0.0f);
    EXPECT_EQ (ResonanceMapping::toNormalised (50.0f), 1.0f);
}

TEST (ResonanceMapping, SnapsToItsIntervalOfOneHundredth)
{
    ZeltoAudioProcessor processor;
    auto& p = find (processor, "RESONANCE");
    EXPECT_NEAR (p.getNormalisableRange().snapToLegalValue (0.707f), 0.71f, 1.0e-6f);
    EXPECT_NEAR (p.getNormalisableRange().snapToLegalValue (3.333f), 3.33f, 1.0e-6f);
}
