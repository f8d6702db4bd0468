#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// The state that JUCE's VST3 plug-in wrapper hands a host: the processor's own bytes, then
// eight zero bytes, the wrapper's private data (a binary ValueTree), its size as a 64-bit
// little-endian integer and the marker "JUCEPrivateData".
namespace WrapperState
{
struct Parts
{
    juce::MemoryBlock processorState;
    juce::ValueTree privateData;
};

// std::nullopt when the bytes do not end with a well-formed trailer.
std::optional<Parts> split (const juce::MemoryBlock& componentState);
} // namespace WrapperState
