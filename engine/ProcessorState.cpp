#include "engine/StateRestore.h"
#include "engine/StateSave.h"
#include "engine/StoredXml.h"
#include "engine/ZeltoAudioProcessor.h"

void ZeltoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState flushes the parameter values into the tree under the tree's lock.
    auto state = parameters.copyState();
    StateSave::makeSaveable (state, parameters);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void ZeltoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = StoredXml::fromBinary (data, sizeInBytes))
    {
        // Compared here rather than with hasTagName, which asserts on a case-only match.
        if (xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        {
            parameters.replaceState (StateRestore::prepareForRestore (juce::ValueTree::fromXml (*xml), parameters));
        }
    }

    // Whatever was restored, the host must hear the latency of the oversampling now selected.
    queueLatencyUpdateForCurrentOversampling();
}
