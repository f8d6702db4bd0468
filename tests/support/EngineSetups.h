#pragma once

#include "support/ProcessorHelpers.h"

// Settings and facts the engine tests share.
namespace EngineSetups
{
// Host-rate delay of the oversamplers at 1x, 2x and 4x (half-band IIR, integer latency).
inline constexpr int latencyFor[] = { 0, 4, 6 };

// A strongly keyed envelope opening a low cutoff: the key's level shows in the output.
inline void keyedFilter (ZeltoAudioProcessor& processor, bool external)
{
    using ProcessorHelpers::setPlain;
    setPlain (processor, "CUTOFF", 100.0f);
    setPlain (processor, "ENV_INTENSITY", 1.0f);
    setPlain (processor, "ENV_SENSITIVITY", 10.0f);
    setPlain (processor, "ENV_ATTACK", 1.0f);
    setPlain (processor, "SC_SOURCE", external ? 1.0f : 0.0f);
}

inline juce::AudioProcessor::BusesLayout stereoWithSidechain (const juce::AudioChannelSet& sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return layout;
}
} // namespace EngineSetups
