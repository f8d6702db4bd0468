#pragma once

#include <juce_core/juce_core.h>

// Which presets an arrow of the preset bar tries, in order, until one loads: every entry once,
// from the neighbour of the first entry named like the shown preset round to that entry itself,
// wrapping at both ends. From a name that is not listed, previous starts at the last entry and
// next at the first. Empty when the list is.
namespace PresetStepping
{
enum class Direction
{
    previous,
    next
};

inline juce::StringArray order (const juce::StringArray& list, const juce::String& shown, Direction direction)
{
    const auto n = list.size();
    const auto found = list.indexOf (shown);

    // The position one step before the first entry tried.
    auto i = found >= 0 ? found : (direction == Direction::next ? n - 1 : 0);
    juce::StringArray tried;

    for (int k = 0; k < n; ++k)
    {
        i = direction == Direction::next ? (i + 1) % n : (i + n - 1) % n;
        tried.add (list[i]);
    }

    return tried;
}
} // namespace PresetStepping
