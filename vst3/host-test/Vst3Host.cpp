/*
 * Thin wrappers over JUCE's VST3 hosting. describe scans a bundle, instantiate builds an instance
 * from one description, and loadAndPrepare chains them on the first class and calls prepareToPlay.
 * The other helpers set parameters inside change gestures, feed audio through an instance in
 * host-sized blocks, pump the message loop until a condition holds, and extract the component's
 * own state from JUCE's wrapper.
 */
#include "Vst3Host.h"

namespace Vst3Host
{
juce::OwnedArray<juce::PluginDescription> describe (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());
    return descriptions;
}

std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description,
                                                        double sampleRate,
                                                        int blockSize,
                                                        juce::String& errorMessage)
{
    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (description, sampleRate, blockSize, errorMessage);
}

std::unique_ptr<juce::AudioPluginInstance> loadAndPrepare (const juce::File& bundle,
                                                           double sampleRate,
                                                           int blockSize,
                                                           juce::String& errorMessage)
{
    const auto descriptions = describe (bundle);

    if (descriptions.isEmpty())
    {
        // Set here because an empty scan reports no reason of its own.
        errorMessage = "no plug-in class found in " + bundle.getFullPathName();
        return nullptr;
    }

    auto instance = instantiate (*descriptions.getFirst(), sampleRate, blockSize, errorMessage);

    // Only a created instance is prepared; on failure the null pointer goes back with JUCE's error
    // text.
    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);

    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

void setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.getValueForText (text));
    parameter.endChangeGesture();
}

void setNormalisedValue (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

juce::AudioBuffer<float> processStereo (juce::AudioProcessor& processor,
                                        const juce::AudioBuffer<float>& input,
                                        int blockSize)
{
    // processBlock works in place, so the buffer must hold every input and every output channel.
    const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(),
                                         processor.getTotalNumOutputChannels());
    const auto numSamples = input.getNumSamples();

    juce::AudioBuffer<float> output (2, numSamples);
    output.clear();

    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    // For example, 1000 input samples with blockSize 512 make one piece of 512 samples and one of
    // 488.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        // Each piece is a view onto the one preallocated block, cut to this length, so nothing is
        // allocated per block.
        juce::AudioBuffer<float> piece (block.getArrayOfWritePointers(), numChannels, length);
        // Clearing removes the previous block's output, so inputs outside the main bus, such as a
        // side-chain, stay silent.
        piece.clear();

        auto mainIn = processor.getBusBuffer (piece, true, 0);
        // At most two main-bus channels are filled, each from the input channel with the same
        // index.
        for (int channel = 0; channel < juce::jmin (2, mainIn.getNumChannels()); ++channel)
            mainIn.copyFrom (channel, 0, input, channel, start, length);

        processor.processBlock (piece, midi);

        const auto mainOut = processor.getBusBuffer (piece, false, 0);
        // The result always has two channels; one that the main output bus lacks stays silent.
        for (int channel = 0; channel < juce::jmin (2, mainOut.getNumChannels()); ++channel)
            output.copyFrom (channel, start, mainOut, channel, 0, length);
    }

    return output;
}

juce::AudioBuffer<float> processNoiseBlock (juce::AudioProcessor& processor, int numSamples)
{
    const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(),
                                         processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();

    // The fixed seed gives identical noise on every call, with samples between -0.1 and 0.1.
    juce::Random random (1234);

    for (int channel = 0; channel < processor.getTotalNumInputChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.1f * (2.0f * random.nextFloat() - 1.0f));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    // The condition is tested before the deadline, so one already true returns true at once; each
    // wait hands the message loop 10 ms, so the timeout can overrun by about one slice.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance)
{
    // JUCE's VST3 host wraps the component's and the controller's state as base-64 texts
    // in an XML element, framed like any JUCE binary XML state.
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::MemoryBlock componentState;

    // A state that is not JUCE binary XML, or has no IComponent child, gives an empty block.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    return componentState;
}
} // namespace Vst3Host
