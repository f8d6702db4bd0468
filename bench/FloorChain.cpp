/*
 * Builds the cheapest reference chain: an oversampler chosen by index around one or two JUCE
 * state-variable lowpass stages at 1 kHz and resonance 0.707. The constructor prepares the
 * oversampler first, because the filters' sample rate and block size come from its factor. process
 * then upsamples the two main channels, runs the active stages at the raised rate and downsamples
 * back into the same buffer.
 */
#include "FloorChain.h"

#include "BenchSignal.h"

namespace
{
// The processor's three oversamplers: two pass-through stages for 1x, half-band IIR stages otherwise.
std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (int oversamplerIndex)
{
    using Oversampling = juce::dsp::Oversampling<float>;

    // Index 0 is 1x: one dummy stage passes samples through, so the factor stays 1.
    if (oversamplerIndex == 0)
    {
        auto passThrough = std::make_unique<Oversampling> (2);
        passThrough->addDummyOversamplingStage();
        return passThrough;
    }

    // The index is also the number of 2x stages, so 1 gives 2x and 2 gives 4x; the two flags ask
    // for maximum quality and integer latency.
    return std::make_unique<Oversampling> (2, (size_t) oversamplerIndex, Oversampling::filterHalfBandPolyphaseIIR, true, true);
}
} // namespace

// Each stage is 12 dB, so 24 dB or more uses both stages and anything less uses one.
FloorChain::FloorChain (int oversamplerIndex, int slopeDb)
    : oversampler (makeOversampler (oversamplerIndex))
    , numStages (slopeDb >= 24 ? 2 : 1)
{
    oversampler->initProcessing ((size_t) BenchSignal::blockSize);

    // Example: at 4x the stages see 192000 Hz and blocks of 2048 samples, two channels.
    const juce::dsp::ProcessSpec spec { BenchSignal::sampleRate * (double) oversampler->getOversamplingFactor(),
                                        (juce::uint32) ((size_t) BenchSignal::blockSize * oversampler->getOversamplingFactor()),
                                        2 };

    for (auto& stage : stages)
    {
        stage.prepare (spec);
        stage.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        stage.setCutoffFrequency (1000.0f);
        stage.setResonance (0.707f);
    }
}

void FloorChain::process (juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    // Only channels 0 and 1 are wrapped, so side-chain channels of a four-channel buffer pass
    // untouched.
    juce::dsp::AudioBlock<float> main (buffer.getArrayOfWritePointers(), 2, (size_t) buffer.getNumSamples());
    auto upsampled = oversampler->processSamplesUp (main);
    const juce::dsp::ProcessContextReplacing<float> context (upsampled);

    for (int i = 0; i < numStages; ++i)
        stages[(size_t) i].process (context);

    oversampler->processSamplesDown (main);
}
