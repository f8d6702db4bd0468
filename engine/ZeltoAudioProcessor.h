#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>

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

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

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

    juce::AudioProcessorValueTreeState parameters;

private:
    static BusesProperties makeBuses();
    static int oversamplerIndexFor (float oversamplingValue) noexcept;
    int currentOversamplerIndex() const noexcept;
    int roundedLatencyOf (int oversamplerIndex) const noexcept;
    void announcePendingLatency();

    struct CachedParameters
    {
        std::atomic<float>* cutoff = nullptr;
        std::atomic<float>* resonance = nullptr;
        std::atomic<float>* mix = nullptr;
        std::atomic<float>* drive = nullptr;
        std::atomic<float>* output = nullptr;
        std::atomic<float>* slope = nullptr;
        std::atomic<float>* nonlinearity = nullptr;
        std::atomic<float>* lfoWaveform = nullptr;
        std::atomic<float>* lfoSpeed = nullptr;
        std::atomic<float>* lfoSync = nullptr;
        std::atomic<float>* lfoSpeedIdx = nullptr;
        std::atomic<float>* lfoIntensity = nullptr;
        std::atomic<float>* lfoPhase = nullptr;
        std::atomic<float>* envAttack = nullptr;
        std::atomic<float>* envRelease = nullptr;
        std::atomic<float>* envSensitivity = nullptr;
        std::atomic<float>* envIntensity = nullptr;
        std::atomic<float>* oversampling = nullptr;
        std::atomic<float>* dryWet = nullptr;
        std::atomic<float>* scSource = nullptr;
    };

    CachedParameters cached;

    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 3> oversamplers;

    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> dryDelay;
    int dryDelayWritePos = 0;
    int oversamplingLatency = 0;
    int currentOsIndex = -1;
    double currentSampleRate = 0.0;

    std::atomic<int> pendingLatency { 0 };
    // Written on the message thread only; read elsewhere for the early-out test.
    std::atomic<int> lastPostedLatency { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZeltoAudioProcessor)
};

// The plug-in wrappers create every instance through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
