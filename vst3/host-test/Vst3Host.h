#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The host side of the tests: loads a VST3 bundle through JUCE's own VST3 hosting, the way a
// JUCE-based DAW does, and drives the hosted instance from the message thread.
namespace Vst3Host
{
// The descriptions the module's factory gives for the bundle folder.
juce::OwnedArray<juce::PluginDescription> describe (const juce::File& bundle);

// Creates an instance; on failure returns nullptr and fills errorMessage.
std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description,
                                                        double sampleRate,
                                                        int blockSize,
                                                        juce::String& errorMessage);

// Describes the bundle and creates an instance of its first class, prepared to play with the
// default bus layout; nullptr (with errorMessage) when either step fails.
std::unique_ptr<juce::AudioPluginInstance> loadAndPrepare (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& errorMessage);

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);

// Sets a hosted parameter to the value the plug-in itself gives for a text, as a host's
// text entry field does.
void setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text);

// Sets a hosted parameter to a normalised value inside one change gesture, as a host's
// automation or generic slider does.
void setNormalisedValue (juce::AudioProcessorParameter& parameter, float normalisedValue);

// Runs a stereo signal through the processor's main bus in blocks of blockSize, any other input
// bus (the side-chain) silent, and returns the stereo main output.
juce::AudioBuffer<float> processStereo (juce::AudioProcessor& processor,
                                        const juce::AudioBuffer<float>& input,
                                        int blockSize);

// Processes one block of low-level noise on every input channel and returns it, as the
// host would hand it on.
juce::AudioBuffer<float> processNoiseBlock (juce::AudioProcessor& processor, int numSamples);

// How long a test waits for something the message loop delivers: far beyond what a loaded
// two-core machine needs, and a condition that holds ends the wait at once.
constexpr int conditionTimeoutMs = 30000;

// Runs the message loop until the condition holds or the time is up; returns the condition.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds = conditionTimeoutMs);

// The bytes the plug-in's component wrote as its state, unpacked from the host's state block.
juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance);
} // namespace Vst3Host
