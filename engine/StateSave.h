#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace StateSave
{
// Makes a copy of the parameter tree fit to be saved: every parameter gets exactly one child
// holding a finite value within its range. The framework flushes a value into the tree only
// when the parameter changed since the last flush, so after a damaged restore a child can still
// hold no value or unreadable text, and a NaN set by a host would be written as "nan". Such a
// value is saved as what the audio path uses in its place: the parameter's default.
// Children of other ids are kept as they are; a later child that repeats an id is dropped (the
// value written is the parameter's own, whichever child it was restored from).
void makeSaveable (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters);

// The value saved for a parameter's plain value: the nearest value the parameter can hold, or
// for a value that is not a finite number its default.
float saveableValue (const juce::RangedAudioParameter& parameter, float plainValue) noexcept;
} // namespace StateSave
