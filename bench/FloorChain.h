#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

/** The cheapest chain with the same oversampling: JUCE's linear TPT state-variable filter, one per 12 dB. */
class FloorChain
{
public:
    FloorChain (int oversamplerIndex, int slopeDb);

    /** Filters the two main channels of a host buffer in place, as the processor would. */
    void process (juce::AudioBuffer<float>& buffer);

private:
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::array<juce::dsp::StateVariableTPTFilter<float>, 2> stages;
    int numStages = 1;
};
