#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What the editor's knobs show as their readout, and which segment a switch shows for a
// parameter's normalised value.
namespace ValueTexts
{
// The note lengths of "LFO_SPEED_IDX", in the order of its choices.
inline constexpr std::array<const char*, 16> kSyncRateLabels {
    "8/1",
    "6/1",
    "4/1",
    "3/1",
    "2/1",
    "3/2",
    "1/1",
    "3/4",
    "1/2",
    "1/2T",
    "3/8",
    "1/4",
    "1/4T",
    "1/8",
    "1/16",
    "1/8T"
};

// Whole hertz, halves away from zero; no kilohertz form.
juce::String cutoffText (double value);

// One fixed decimal.
juce::String freeRateText (double value);

// The note length of the nearest index, held at the first and last.
juce::String syncRateText (double value);

// truncate (2 v + 0.5) for "OVERSAMPLING", truncate (v + 0.5) for "SC_SOURCE", in single
// precision, held to the switch's segments.
int oversamplingIndexFor (float normalisedValue) noexcept;
int scSourceIndexFor (float normalisedValue) noexcept;
} // namespace ValueTexts
