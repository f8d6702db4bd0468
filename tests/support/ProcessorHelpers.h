#pragma once

#include "engine/ZeltoAudioProcessor.h"

#include <atomic>
#include <memory>
#include <vector>

// Small helpers that drive the processor the way a host or the editor would.
namespace ProcessorHelpers
{
inline juce::RangedAudioParameter& parameter (ZeltoAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

// Sets a plain value (Hz, dB, choice index ...) with host notification.
inline void setPlain (ZeltoAudioProcessor& processor, const char* id, float plainValue)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
}

// Every parameter's normalised value, in host order: what a host would see.
inline std::vector<float> normalisedValues (ZeltoAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

inline float plain (ZeltoAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

inline juce::MemoryBlock saveState (ZeltoAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (ZeltoAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Runs the message loop until every message posted before the call has been delivered (the
// queue is first in, first out: a marker posted now runs after them), then for the given time.
// A loaded machine only makes it take longer.
inline void pumpMessages (int milliseconds = 20)
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered]
                                     { *delivered = true; });

    auto* messageManager = juce::MessageManager::getInstance();
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    while (! *delivered && juce::Time::getMillisecondCounter() < deadline)
        messageManager->runDispatchLoopUntil (5);

    messageManager->runDispatchLoopUntil (milliseconds);
}
} // namespace ProcessorHelpers
