/*
 * Checks the text formatters and switch-index helpers of ValueTexts against fixed tables of values
 * and their expected results. It also ties the sync-rate labels to the choices of the processor's
 * LFO speed parameter.
 */
#include "editor/window/ValueTexts.h"
#include "engine/ParamIds.h"
#include "engine/ZeltoAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    double value;
    const char* text;
};

// Takes a plain function pointer, so only free functions of a double fit; each failure names the
// value that produced it.
void expectTexts (juce::String (*format) (double), std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (format (c.value), juce::String (c.text)) << "value " << c.value;
}
} // namespace

TEST (ValueTexts, CutoffReadsWholeHertzWithHalvesRoundedAwayFromZero)
{
    expectTexts (ValueTexts::cutoffText,
                 { { 20.0, "20 Hz" },
                   { 20.5, "21 Hz" },
                   { 2.5, "3 Hz" }, // to even would read 2
                   { 20.49, "20 Hz" },
                   { 999.5, "1000 Hz" },
                   { 1000.0, "1000 Hz" },
                   { 20000.0, "20000 Hz" } });
}

TEST (ValueTexts, FreeRateReadsOneFixedDecimal)
{
    expectTexts (ValueTexts::freeRateText, { { 1.0, "1.0 Hz" }, { 20.0, "20.0 Hz" }, { 0.1, "0.1 Hz" }, { 12.34, "12.3 Hz" } });
}

TEST (ValueTexts, SyncRateReadsTheNearestNoteLengthHeldAtTheEnds)
{
    // A value reads the label of its nearest index, so 12.49 reads index 12. Values past the top
    // are held at the label that 15 reads, as 15.6 and 1e9 show. Negative values and NaN read
    // index 0.
    expectTexts (ValueTexts::syncRateText,
                 { { 13.0, "1/8" },
                   { 0.0, "8/1" },
                   { -0.4, "8/1" },
                   { -7.0, "8/1" },
                   { 0.5, "6/1" },
                   { 12.49, "1/4T" },
                   { 15.0, "1/8T" },
                   { 15.6, "1/8T" },
                   { 1.0e9, "1/8T" },
                   { std::numeric_limits<double>::quiet_NaN(), "8/1" } });
}

TEST (ValueTexts, SyncRateLabelsAreTheChoicesOfTheSyncRateParameter)
{
    ZeltoAudioProcessor processor;
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (ParamIds::lfoSpeedIdx));
    ASSERT_NE (choice, nullptr);
    // Same count and same order, so an index into kSyncRateLabels names the same note length as
    // that choice of the parameter.
    ASSERT_EQ ((size_t) choice->choices.size(), ValueTexts::kSyncRateLabels.size());

    for (int i = 0; i < choice->choices.size(); ++i)
        EXPECT_EQ (choice->choices[i], juce::String (ValueTexts::kSyncRateLabels[(size_t) i])) << i;
}

TEST (ValueTexts, SwitchIndicesFromNormalisedValues)
{
    // The oversampling switch changes at 0.25 and 0.75, halfway between its positions 0, 0.5 and
    // 1. Values outside 0..1 are held at the ends, and NaN reads 0.
    const std::pair<float, int> oversampling[] = { { 0.0f, 0 }, { 0.24f, 0 }, { 0.25f, 1 }, { 0.5f, 1 }, { 0.74f, 1 }, { 0.75f, 2 }, { 1.0f, 2 }, { -0.3f, 0 }, { 1.5f, 2 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };

    for (auto [value, index] : oversampling)
        EXPECT_EQ (ValueTexts::oversamplingIndexFor (value), index) << value;

    // The sidechain switch has two positions, split at 0.5, with values outside 0..1 held at the
    // ends.
    const std::pair<float, int> scSource[] = { { 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 1.0f, 1 }, { -1.0f, 0 }, { 7.0f, 1 } };

    for (auto [value, index] : scSource)
        EXPECT_EQ (ValueTexts::scSourceIndexFor (value), index) << value;
}
