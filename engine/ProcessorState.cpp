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
        StateRestore::install (*xml, parameters, true);

    // Whatever was restored, the host must hear the latency of the oversampling now selected.
    queueLatencyUpdateForCurrentOversampling();
}
