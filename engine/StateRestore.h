#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace StateRestore
{
// Turns a parameter tree read from a state block or a preset into the tree to install with
// replaceState:
// - a "value" that is not the text of a finite number is removed, so its parameter takes its
//   default as for a missing value (JUCE parses "nan" and "inf", which would otherwise reach
//   the DSP, and reads unreadable text as 0, an end of most ranges);
// - a parameter the tree does not name at all keeps its current value: it gets a child
//   holding that value, so it is neither reset nor later saved without a value.
juce::ValueTree prepareForRestore (const juce::ValueTree& restored,
                                   juce::AudioProcessorValueTreeState& parameters);

// Installs the parameter tree stored as this XML, prepared as above, when its root is the
// tree's type (ignoring case for host states, exactly for presets). Returns whether it did.
bool install (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& parameters, bool rootIgnoresCase);
} // namespace StateRestore
