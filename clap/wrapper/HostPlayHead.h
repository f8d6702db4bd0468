#pragma once

#include "clap/wrapper/ClapApi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace ClapWrapper
{
// The host's transport of the current block, as the processor's play head. Written and read
// on the audio thread only, within one process call.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    void setSampleRate (double rate) noexcept { sampleRate = rate; }

    // A null transport means a free-running host: the processor then sees no position.
    void setTransport (const clap_event_transport_t* transport) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    clap_event_transport_t current {};
    bool hasTransport = false;
    double sampleRate = 0.0;
};
} // namespace ClapWrapper
