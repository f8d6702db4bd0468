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
    // Another thread may switch the factor while this runs: its own queueing can see the figure
    // being announced here as already handled, or be cancelled by a message-thread call. The
    // setting is therefore read again after each announcement, until the figure announced is
    // the one the current setting gives.
    for (;;)
    {
        const auto latency = pendingLatency.load();

        if (latency != lastPostedLatency.load())
        {
            lastPostedLatency = latency;
            setLatencySamples (latency);
        }

        const auto current = roundedLatencyOf (currentOversamplerIndex());

        if (current == latency)
            return;

        pendingLatency = current;
    }
}

void ZeltoAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID == ParamIds::oversampling)
        queueLatencyUpdateForCurrentOversampling();
}
