#include "engine/ZeltoAudioProcessor.h"

namespace
{
constexpr int dryDelayLength = 256;
}

void ZeltoAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = sampleRate;
    currentOsIndex = -1;

    for (auto& oversampler : oversamplers)
        oversampler->initProcessing ((size_t) juce::jmax (1, samplesPerBlock));

    queueLatencyUpdateForCurrentOversampling();

    dryBuffer.setSize (2, 2 * juce::nextPowerOfTwo (juce::jmax (1, samplesPerBlock)), false, false, false);

    if (dryDelay.getNumChannels() != 2 || dryDelay.getNumSamples() != dryDelayLength)
    {
        dryDelay.setSize (2, dryDelayLength);
        dryDelay.clear();
    }

    dryDelayWritePos = 0;
    oversamplingLatency = roundedLatencyOf (currentOversamplerIndex());
}

void ZeltoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getMainBusNumInputChannels();

    for (int channel = numInputs; channel < getMainBusNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    const auto osIndex = currentOversamplerIndex();

    if (osIndex != currentOsIndex)
    {
        oversamplingLatency = roundedLatencyOf (osIndex);
        dryDelay.clear();
        dryDelayWritePos = 0;
        currentOsIndex = osIndex;
        queueLatencyUpdateForCurrentOversampling();
    }
}
