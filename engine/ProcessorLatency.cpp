#include "engine/ParamIds.h"
#include "engine/ZeltoAudioProcessor.h"

void ZeltoAudioProcessor::queueLatencyUpdateForCurrentOversampling()
{
    const auto latency = roundedLatencyOf (currentOversamplerIndex());

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        cancelPendingUpdate();
        pendingLatency = latency;
        announcePendingLatency();
        return;
    }

    const auto previous = pendingLatency.exchange (latency);

    if (latency != lastPostedLatency.load() && latency != previous)
        triggerAsyncUpdate();
}

void ZeltoAudioProcessor::handleAsyncUpdate()
{
    announcePendingLatency();
}

void ZeltoAudioProcessor::announcePendingLatency()
{
    const auto latency = pendingLatency.load();

    if (latency == lastPostedLatency.load())
        return;

    lastPostedLatency = latency;
    setLatencySamples (latency);
}

void ZeltoAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID == ParamIds::oversampling)
        queueLatencyUpdateForCurrentOversampling();
}
