/*
 * Runs the audio path: each host block is cut into pieces no longer than the prepared size, and
 * each piece is upsampled, filtered per channel by voices driven by an LFO and an envelope
 * follower, then downsampled. Unless fully wet, the dry input is delayed through a ring by the
 * oversampler's rounded latency and mixed back in with equal-power weights. The pieces share
 * currentOsIndex, oversamplingLatency, the dry ring and its write position. Any change of
 * oversampler updates the filters' rate, clears the ring and queues a new latency report. Until
 * prepareToPlay has run, preparedBlockSize is 0 and the processing calls do no DSP.
 */
#include "engine/ZeltoAudioProcessor.h"

#include "engine/dsp/JfetSvfDspPair.h"

namespace
{
// The dry ring's length; every oversampler's latency is far below it.
constexpr int dryDelayLength = 256;
// At or above this dry/wet value the dry mix is skipped, but the ring is still fed through
// feedDryRing.
constexpr float fullyWet = 0.9999f;

// Wraps the buffer's channel pointers in a block for the oversampler; the samples stay in the
// buffer.
juce::dsp::AudioBlock<float> blockOf (juce::AudioBuffer<float>& buffer)
{
    return juce::dsp::AudioBlock<float> (buffer.getArrayOfWritePointers(),
                                         (size_t) buffer.getNumChannels(),
                                         (size_t) buffer.getNumSamples());
}
} // namespace

void ZeltoAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // A zero block size becomes 1, because preparedBlockSize 0 is what marks the processor as
    // unprepared.
    samplesPerBlock = juce::jmax (1, samplesPerBlock);

    currentSampleRate = sampleRate;
    // -1 matches no index, so the first piece runs switchOversamplerIfNeeded, which recomputes the
    // latency and clears the ring.
    currentOsIndex = -1;
    preparedBlockSize = samplesPerBlock;

    for (auto& oversampler : oversamplers)
        oversampler->initProcessing ((size_t) samplesPerBlock);

    queueLatencyUpdateForCurrentOversampling();

    // The filters run at the oversampled rate: a factor of 4 at 48000 Hz gives 192000 Hz.
    const auto factor = (double) oversamplers[(size_t) currentOversamplerIndex()]->getOversamplingFactor();
    for (auto& filter : filters)
        filter.setSampleRate (factor * sampleRate);

    // For a block of 300 this gives 2 × 512 = 1024 samples per channel, which is at least the
    // largest piece.
    dryBuffer.setSize (2, 2 * juce::nextPowerOfTwo (samplesPerBlock));

    // The ring is reallocated and cleared only when its shape differs, so preparing again at the
    // same shape does not allocate.
    if (dryDelay.getNumChannels() != 2 || dryDelay.getNumSamples() != dryDelayLength)
    {
        dryDelay.setSize (2, dryDelayLength);
        dryDelay.clear();
    }

    dryDelayWritePos = 0;
    oversamplingLatency = roundedLatencyOf (currentOversamplerIndex());

    for (auto& lfo : lfos)
        lfo.setSampleRate (sampleRate);

    for (auto& follower : followers)
        follower.setSampleRate (sampleRate);

    // Sets the slope from the current parameters, so the filters are configured before the first
    // piece.
    const auto block = BlockParameters::read (cached, defaults);
    for (auto& filter : filters)
        filter.slope = block.slope;
}

void ZeltoAudioProcessor::reset()
{
    // Hosts call this on the audio thread (CLAP's reset, VST3's stop of processing): everything
    // goes back to where a fresh prepareToPlay leaves it, without allocating.
    for (auto& oversampler : oversamplers)
        oversampler->reset();

    // Before any prepareToPlay the sample rate is unknown, so the filters' rate is left alone.
    if (preparedBlockSize > 0)
    {
        const auto factor = (double) oversamplers[(size_t) currentOversamplerIndex()]->getOversamplingFactor();
        for (auto& filter : filters)
            filter.setSampleRate (factor * currentSampleRate);
    }

    for (auto& lfo : lfos)
        lfo.reset();

    for (auto& follower : followers)
        follower.reset();

    dryDelay.clear();
    dryDelayWritePos = 0;
    // Forces the next piece through the switch, which clears the ring again and queues the
    // latency.
    currentOsIndex = -1;
}

void ZeltoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // A host that processes before preparing gets silence rather than unprepared DSP.
    if (preparedBlockSize == 0)
    {
        buffer.clear();
        return;
    }

    const auto totalSamples = buffer.getNumSamples();

    // A block that fits the prepared size is processed in one piece.
    if (totalSamples <= preparedBlockSize)
    {
        processPiece (buffer);
        return;
    }

    // Longer than prepared: the oversamplers and the dry buffer are sized for the prepared block,
    // so the block is processed in pieces of that size.
    for (int start = 0; start < totalSamples; start += preparedBlockSize)
    {
        // Each piece refers to the host buffer's memory from start on. For 1000 samples prepared
        // at 256, the pieces are 256, 256, 256 and 232.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(),
                                        buffer.getNumChannels(),
                                        start,
                                        juce::jmin (preparedBlockSize, totalSamples - start));
        processPiece (piece);
    }
}

void ZeltoAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer)
{
    // Both bus buffers point into the same host buffer, so the main input and output channels
    // share memory and the output is written in place.
    auto mainInput = getBusBuffer (buffer, true, 0);
    auto mainOutput = getBusBuffer (buffer, false, 0);
    // With no second input bus, or with it disabled, the sidechain is empty and runVoices keys the
    // followers from the signal itself.
    const auto sidechain = getBusCount (true) > 1 && getBus (true, 1)->isEnabled()
                               ? getBusBuffer (buffer, true, 1)
                               : juce::AudioBuffer<float>();

    const auto numSamples = buffer.getNumSamples();
    const auto numInputChannels = mainInput.getNumChannels();

    // Output channels with no input are silenced: mono in and stereo out clears channel 1.
    for (int channel = numInputChannels; channel < mainOutput.getNumChannels(); ++channel)
        mainOutput.clear (channel, 0, numSamples);

    const auto block = BlockParameters::read (cached, defaults);
    const auto osIndex = oversamplerIndexFor (block.oversampling);

    switchOversamplerIfNeeded (osIndex);

    for (auto& filter : filters)
        filter.slope = block.slope;

    setUpModulation (block);

    auto& oversampler = *oversamplers[(size_t) osIndex];
    auto inputBlock = blockOf (mainInput);
    // The upsampled block holds numSamples × factor samples per channel and is what the voices
    // process.
    auto upsampled = oversampler.processSamplesUp (inputBlock);

    runVoices (upsampled, numSamples, numInputChannels, sidechain, block);

    const auto dryWet = BlockParameters::readDryWet (cached, defaults);

    // The dry copy is taken before processSamplesDown writes to mainOutput. Because mainOutput
    // shares memory with mainInput, taking it after that call would capture the wet signal.
    if (dryWet < fullyWet)
        delayIntoDryBuffer (mainInput);
    else
        feedDryRing (mainInput);

    auto outputBlock = blockOf (mainOutput);
    oversampler.processSamplesDown (outputBlock);

    if (dryWet < fullyWet)
        mixInDry (mainOutput, numInputChannels, block, dryWet);
}

void ZeltoAudioProcessor::switchOversamplerIfNeeded (int oversamplerIndex)
{
    if (oversamplerIndex == currentOsIndex)
        return;

    // Switching retunes the filters without re-preparing them. The ring is cleared because samples
    // delayed by the old latency would no longer line up.
    const auto factor = (double) oversamplers[(size_t) oversamplerIndex]->getOversamplingFactor();
    for (auto& filter : filters)
        filter.updateSampleRate (factor * currentSampleRate);

    oversamplingLatency = roundedLatencyOf (oversamplerIndex);
    dryDelay.clear();
    dryDelayWritePos = 0;
    currentOsIndex = oversamplerIndex;
    // The host is told the new latency so it can compensate.
    queueLatencyUpdateForCurrentOversampling();
}

void ZeltoAudioProcessor::setUpModulation (const BlockParameters& block)
{
    for (auto& lfo : lfos)
    {
        lfo.setWaveform (block.lfoWaveform);
        lfo.setPhaseOffset (block.lfoPhase);
    }

    // The LFO tempo is updated only when the host reports a BPM; otherwise each LFO keeps the last
    // one it was given.
    if (block.lfoSynced)
    {
        for (auto& lfo : lfos)
        {
            lfo.setSynced (true);
            lfo.setSyncIndex (block.lfoSyncIndex);
        }

        if (auto* host = getPlayHead())
            if (const auto position = host->getPosition())
                if (const auto bpm = position->getBpm())
                    for (auto& lfo : lfos)
                        lfo.setBpm ((float) *bpm);
    }
    else
    {
        for (auto& lfo : lfos)
            lfo.setFreeFrequency (block.lfoSpeed);
    }

    for (auto& follower : followers)
    {
        follower.setAttackMs (block.envAttack);
        follower.setReleaseMs (block.envRelease);
        follower.setSensitivity (block.envSensitivity);
    }
}

void ZeltoAudioProcessor::runVoices (juce::dsp::AudioBlock<float>& upsampled,
                                     int numSamples,
                                     int numInputChannels,
                                     const juce::AudioBuffer<float>& sidechain,
                                     const BlockParameters& block)
{
    // The oversampling factor is recovered from the sizes: 1024 upsampled samples for 256 host
    // samples gives 4. jmax guards against dividing by zero.
    const auto factor = (int) (upsampled.getNumSamples() / (size_t) juce::jmax (1, numSamples));
    // Two voices run only when both the input and the upsampled block are stereo; otherwise only
    // channel 0 is processed.
    const auto numChannels = numInputChannels >= 2 && upsampled.getNumChannels() >= 2 ? 2 : 1;

    const float* keys[2] = { nullptr, nullptr };
    // A mono sidechain keys both channels. Without a key, the follower reads the first sub-sample
    // of each host sample, at n × factor.
    if (block.sidechainKeyed && sidechain.getNumChannels() >= 1)
    {
        keys[0] = sidechain.getReadPointer (0);
        keys[1] = sidechain.getNumChannels() >= 2 ? sidechain.getReadPointer (1) : keys[0];
    }

    const JfetSvfDsp::Parameters voiceParameters { block.cutoff, block.resonance, block.mix, block.drive, block.output, block.nonlinearity, block.lfoIntensity, block.envIntensity };

    // One host-rate sample at a time, left then right: each channel's LFO, follower and voice calls keep their
    // order. The two voices then take their sub-samples together.
    float* samples[2] = { upsampled.getChannelPointer (0), numChannels > 1 ? upsampled.getChannelPointer (1) : nullptr };
    float lfoValues[2] = {};
    float envValues[2] = {};

    // The LFO and follower advance once per host sample, and their values hold for all factor
    // sub-samples of that sample.
    for (int n = 0; n < numSamples; ++n)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto* key = keys[channel];
            const auto keySample = key != nullptr ? key[n] : samples[channel][n * factor];
            lfoValues[channel] = lfos[(size_t) channel].processSample();
            envValues[channel] = followers[(size_t) channel].processSample (keySample);
        }

        if (numChannels == 2)
            JfetSvfDspPair::processSamples (filters[0],
                                            filters[1],
                                            samples[0] + n * factor,
                                            samples[1] + n * factor,
                                            factor,
                                            voiceParameters,
                                            lfoValues[0],
                                            envValues[0],
                                            lfoValues[1],
                                            envValues[1]);
        else
            filters[0].processSamples (samples[0] + n * factor, factor, voiceParameters, lfoValues[0], envValues[0]);
    }
}

void ZeltoAudioProcessor::delayIntoDryBuffer (const juce::AudioBuffer<float>& input)
{
    // With no latency, the input is copied straight into the dry buffer and the ring is left
    // unchanged.
    if (oversamplingLatency == 0)
    {
        for (int channel = 0; channel < juce::jmin (input.getNumChannels(), dryBuffer.getNumChannels()); ++channel)
            dryBuffer.copyFrom (channel, 0, input, channel, 0, input.getNumSamples());
        return;
    }

    delayThroughRing (input, dryBuffer);
}

void ZeltoAudioProcessor::feedDryRing (const juce::AudioBuffer<float>& input)
{
    // Fully wet, no dry signal is needed now, but the ring still follows the input: host bypass
    // and a later dry/wet below fully wet then play the input of exactly the latency ago.
    if (oversamplingLatency == 0)
        return;

    const auto numSamples = input.getNumSamples();
    const auto numChannels = juce::jmin (input.getNumChannels(), dryDelay.getNumChannels());

    // Only the last ring-length samples can ever be read back.
    const auto first = juce::jmax (0, numSamples - dryDelayLength);
    auto position = (dryDelayWritePos + first) % dryDelayLength;

    for (int n = first; n < numSamples; ++n)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            dryDelay.setSample (channel, position, input.getSample (channel, n));

        position = (position + 1) % dryDelayLength;
    }

    dryDelayWritePos = position;
}

void ZeltoAudioProcessor::delayThroughRing (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& destination)
{
    const auto numChannels = juce::jmin (input.getNumChannels(), destination.getNumChannels(), dryDelay.getNumChannels());
    auto position = dryDelayWritePos;

    for (int n = 0; n < input.getNumSamples(); ++n)
    {
        // Adding the ring length keeps the index non-negative: position 3 with latency 10 reads
        // slot 249. This needs a latency below the ring length.
        const auto readPosition = (position - oversamplingLatency + dryDelayLength) % dryDelayLength;

        // Written before it is read, so the delayed sample is exactly the latency old. The input
        // sample is taken before the destination is written, so both may be the same buffer.
        for (int channel = 0; channel < numChannels; ++channel)
        {
            dryDelay.setSample (channel, position, input.getSample (channel, n));
            destination.setSample (channel, n, dryDelay.getSample (channel, readPosition));
        }

        position = (position + 1) % dryDelayLength;
    }

    dryDelayWritePos = position;
}

void ZeltoAudioProcessor::mixInDry (juce::AudioBuffer<float>& output,
                                    int numInputChannels,
                                    const BlockParameters& block,
                                    float dryWet)
{
    // Converts output plus drive from decibels to a linear gain for the dry path: −6 dB plus 6 dB
    // gives 1.
    const auto gain = std::pow (10.0f, (block.output + block.drive) / 20.0f);
    // Equal-power crossfade: dryWet 0 keeps only the dry signal, and 0.5 weights both by about
    // 0.707.
    const auto angle = dryWet * juce::MathConstants<float>::halfPi;
    const auto wetWeight = std::sin (angle);
    const auto dryWeight = std::cos (angle);

    const auto numChannels = juce::jmin (numInputChannels, output.getNumChannels(), dryBuffer.getNumChannels());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* out = output.getWritePointer (channel);
        const auto* dry = dryBuffer.getReadPointer (channel);

        for (int n = 0; n < output.getNumSamples(); ++n)
            out[n] = dry[n] * dryWeight * gain + out[n] * wetWeight;
    }
}

void ZeltoAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The host has compensated for the reported latency, so the bypassed signal is delayed by the
    // same amount, through the dry path's ring: bypass neither plays early nor clicks.
    juce::ScopedNoDenormals noDenormals;

    auto mainInput = getBusBuffer (buffer, true, 0);
    auto mainOutput = getBusBuffer (buffer, false, 0);

    for (int channel = mainInput.getNumChannels(); channel < mainOutput.getNumChannels(); ++channel)
        mainOutput.clear (channel, 0, buffer.getNumSamples());

    // When unprepared, the shared main channels are left as they are, so the input passes through
    // undelayed.
    if (preparedBlockSize == 0)
        return;

    // Applies the current oversampling setting while bypassed, so the ring's delay and the
    // reported latency follow it.
    switchOversamplerIfNeeded (oversamplerIndexFor (BlockParameters::read (cached, defaults).oversampling));

    // With zero latency the in-place buffer already holds the input, so nothing needs to be done.
    if (oversamplingLatency > 0)
        delayThroughRing (mainInput, mainOutput);
}
