#pragma once

#include "engine/ZeltoAudioProcessor.h"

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

// Runs the message loop so that posted updates (latency announcements) are delivered.
inline void pumpMessages (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace ProcessorHelpers
