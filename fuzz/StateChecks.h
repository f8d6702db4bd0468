#pragma once

#include "engine/StateSave.h"
#include "engine/StoredXml.h"
#include "engine/ZeltoAudioProcessor.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

// What must hold after any restore, of a host state or a preset: every value in force is finite
// and within its parameter's range; the saved state holds each parameter exactly once, with the
// value in force; and a fresh instance restored from it is in the same state and saves the
// same bytes.
namespace StateChecks
{
using FuzzSupport::require;

inline juce::MemoryBlock saved (ZeltoAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void requireSavedAsInForce (ZeltoAudioProcessor& processor)
{
    const auto block = saved (processor);
    const auto xml = StoredXml::fromBinary (block.getData(), (int) block.getSize());
    require (xml != nullptr, "the saved state to read back");

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        require (ranged != nullptr, "every parameter to be ranged");

        const auto id = ranged->getParameterID();
        const auto live = processor.parameters.getRawParameterValue (id)->load();
        const auto& range = ranged->getNormalisableRange();
        require (std::isfinite (live) && live >= range.start && live <= range.end, "every value in force to be finite and within its range");

        int count = 0;
        for (auto* child : xml->getChildIterator())
        {
            if (child->getStringAttribute ("id") != id)
                continue;

            ++count;
            require (child->hasAttribute ("value"), "every parameter to be saved with a value");
            require ((float) child->getDoubleAttribute ("value") == StateSave::saveableValue (*ranged, live), "the saved value to be the value in force");
        }

        require (count == 1, "every parameter to be saved exactly once");
    }

    ZeltoAudioProcessor fresh;
    fresh.setStateInformation (block.getData(), (int) block.getSize());
    require (saved (fresh) == block, "a fresh instance restored from the saved state to save the same bytes");

    for (auto* child : xml->getChildIterator())
        if (auto* value = fresh.parameters.getRawParameterValue (child->getStringAttribute ("id")))
            require (value->load() == (float) child->getDoubleAttribute ("value"), "a fresh instance restored from the saved state to hold the saved values");
}
// A refused state or preset changes nothing: the processor saves what an untouched one saves
// (whose state is checked with the first refusal).
inline void requireUntouched (ZeltoAudioProcessor& processor)
{
    static const auto untouched = []
    {
        ZeltoAudioProcessor fresh;
        requireSavedAsInForce (fresh);
        return saved (fresh);
    }();

    require (saved (processor) == untouched, "a refused state or preset to change nothing");
}
} // namespace StateChecks
