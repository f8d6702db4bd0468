#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport that reports a tempo and nothing else.
struct TempoPlayHead : juce::AudioPlayHead
{
    explicit TempoPlayHead (double tempo = 128.0)
        : bpm (tempo)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }

    double bpm;
};
