/*
 * The plug-in's audio processor. It owns the parameter tree, two of each DSP unit (filters, LFOs,
 * followers), three oversamplers, and buffers for the dry signal and its delay. It also listens
 * for oversampling changes and announces the resulting latency on the message thread through
 * AsyncUpdater. pendingLatency and lastPostedLatency are atomics because they are used from more
 * than one thread.
 */
#pragma once

#include "engine/BlockParameters.h"
#include "engine/dsp/JfetSvfDsp.h"
#include "engine/dsp/OptoFollower.h"
#include "engine/dsp/TriangleCoreLFO.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>

// Is its own listener for parameter changes and its own async updater, so latency changes found
// off the message thread can be posted back to it.
class ZeltoAudioProcessor : public juce::AudioProcessor,
                            public juce::AudioProcessorValueTreeState::Listener,
                            public juce::AsyncUpdater
{
public:
    ZeltoAudioProcessor();
    ~ZeltoAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Computes the latency of the oversampler the "OVERSAMPLING" parameter selects and has it
    // announced on the message thread: at once when called there, else through an async update.
    void queueLatencyUpdateForCurrentOversampling();

    // Declared before the private members, so it is fully built before the constructor body reads
    // raw values from it.
    juce::AudioProcessorValueTreeState parameters;

private:
    static BusesProperties makeBuses();
    // Static and total: any float, even a damaged one, gives 0, 1 or 2.
    static int oversamplerIndexFor (float oversamplingValue) noexcept;
    int currentOversamplerIndex() const noexcept;
    int roundedLatencyOf (int oversamplerIndex) const noexcept;
    void announcePendingLatency();

    void processPiece (juce::AudioBuffer<float>& buffer);
    void switchOversamplerIfNeeded (int oversamplerIndex);
    void setUpModulation (const BlockParameters& block);
    void runVoices (juce::dsp::AudioBlock<float>& upsampled,
                    int numSamples,
                    int numInputChannels,
                    const juce::AudioBuffer<float>& sidechain,
                    const BlockParameters& block);
    void delayIntoDryBuffer (const juce::AudioBuffer<float>& input);
    void feedDryRing (const juce::AudioBuffer<float>& input);
    void delayThroughRing (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& destination);
    void mixInDry (juce::AudioBuffer<float>& output, int numInputChannels, const BlockParameters& block, float dryWet);

    std::array<JfetSvfDsp, 2> filters;
    std::array<TriangleCoreLFO, 2> lfos;
    std::array<OptoFollower, 2> followers;

    CachedParameters cached;
    ParameterDefaults defaults;

    // Index 0 is 1x, 1 is 2x and 2 is 4x, matching oversamplerIndexFor.
    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 3> oversamplers;

    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> dryDelay;
    int dryDelayWritePos = 0;
    int oversamplingLatency = 0;
    // -1 matches none of the three oversampler indexes.
    int currentOsIndex = -1;
    double currentSampleRate = 0.0;
    int preparedBlockSize = 0;

    // Atomic because the latency can be computed off the message thread and is read on it.
    std::atomic<int> pendingLatency { 0 };
    // Written on the message thread only; read elsewhere for the early-out test.
    std::atomic<int> lastPostedLatency { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZeltoAudioProcessor)
};
