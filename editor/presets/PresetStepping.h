#pragma once

#include <juce_core/juce_core.h>

// Which preset an arrow of the preset bar loads: the neighbour of the first entry named like
// the shown preset, wrapping at both ends; from a name that is not listed, previous goes to
// the last entry and next to the first. Empty when the list is.
namespace PresetStepping
{
inline juce::String previous (const juce::StringArray& list, const juce::String& shown)
{
    if (list.isEmpty())
        return {};

    const auto i = list.indexOf (shown);
    return list[i < 1 ? list.size() - 1 : i - 1];
}

inline juce::String next (const juce::StringArray& list, const juce::String& shown)
{
    if (list.isEmpty())
        return {};

    const auto i = list.indexOf (shown);
    return list[i < 0 || i == list.size() - 1 ? 0 : i + 1];
}
} // namespace PresetStepping
