/*
 * Supplies the benchmark input and drives the processor as a host would. The constructor sets
 * parameters through the tree in plain units and only then prepares the processor. Each processed
 * block is copied cyclically from a fixed four-channel noise signal.
 */
#include "ProcessorRig.h"

#include "engine/ParamIds.h"

InputSignal InputSignal::noise (float amplitude)
{
    InputSignal signal;
    const auto length = BenchSignal::noiseBlocks * BenchSignal::blockSize;

    // Each channel gets its own seed, so the four channels carry different noise.
    for (size_t channel = 0; channel < signal.channels.size(); ++channel)
        signal.channels[channel] = BenchSignal::noise (length, amplitude, 0x9E3779B9u + 7919u * (std::uint32_t) channel);

    return signal;
}

void copyBlockInto (juce::AudioBuffer<float>& buffer, const InputSignal& signal, int blockIndex)
{
    // The block index wraps at noiseBlocks and steps in units of 512 samples. Example: block 200
    // gives 200 % 181 = 19, offset 19 * 512 = 9728.
    const auto offset = (size_t) ((blockIndex % BenchSignal::noiseBlocks) * BenchSignal::blockSize);

    // The buffer may have at most four channels, one per channel of the signal.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.copyFrom (channel, 0, signal.channels[(size_t) channel].data() + offset, buffer.getNumSamples());
}

ProcessorRig::ProcessorRig (const VoiceSettings& settings)
{
    setPlain (ParamIds::oversampling, (float) settings.oversamplerIndex);
    // Slope is a choice: index 0 for 12 dB, index 1 for 24 dB or more.
    setPlain (ParamIds::slope, settings.slopeDb >= 24 ? 1.0f : 0.0f);
    setPlain (ParamIds::nonlinearity, settings.nonlinearity);
    setPlain (ParamIds::lfoIntensity, settings.lfo ? 0.5f : 0.0f);

    processor.prepareToPlay (BenchSignal::sampleRate, BenchSignal::blockSize);
}

void ProcessorRig::setPlain (const char* parameterId, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    // The plain value is mapped into the parameter's 0..1 range before it is set, as a host's
    // normalised automation value would be.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void ProcessorRig::processNextBlock (const InputSignal& signal)
{
    copyBlockInto (buffer, signal, blockIndex++);
    processor.processBlock (buffer, midi);
}

void ProcessorRig::settle (const InputSignal& signal, double seconds)
{
    // Truncated to whole blocks. Example: 0.5 s * 48000 / 512 = 46.875, so 46 blocks.
    const auto blocks = (int) (seconds * BenchSignal::sampleRate / BenchSignal::blockSize);

    for (int i = 0; i < blocks; ++i)
        processNextBlock (signal);
}
