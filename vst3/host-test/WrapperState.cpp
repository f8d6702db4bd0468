/*
 * Splits a component state block by reading it from the end backward. It takes the trailing
 * marker, then the 64-bit private-data size before it, then the private ValueTree, then the eight
 * zero bytes that close the processor's bytes. Any mismatch gives std::nullopt.
 */
#include "WrapperState.h"

#include <cstring>

namespace WrapperState
{
std::optional<Parts> split (const juce::MemoryBlock& componentState)
{
    static constexpr const char marker[] = "JUCEPrivateData";
    constexpr std::size_t markerSize = sizeof (marker) - 1;
    constexpr std::size_t sizeFieldSize = 8;

    const auto* bytes = static_cast<const char*> (componentState.getData());
    const auto total = componentState.getSize();

    if (total < markerSize + 2 * sizeFieldSize || std::memcmp (bytes + total - markerSize, marker, markerSize) != 0)
        return std::nullopt;

    const auto privateSize = static_cast<std::size_t> (
        juce::ByteOrder::littleEndianInt64 (bytes + total - markerSize - sizeFieldSize));

    // Keeps privateStart at least eight, so processorSize cannot wrap; for example, a 100-byte
    // block allows a private size of at most 69.
    if (privateSize > total - markerSize - 2 * sizeFieldSize)
        return std::nullopt;

    const auto privateStart = total - markerSize - sizeFieldSize - privateSize;
    const auto processorSize = privateStart - sizeFieldSize;

    if (juce::ByteOrder::littleEndianInt64 (bytes + processorSize) != 0)
        return std::nullopt;

    return Parts { juce::MemoryBlock (bytes, processorSize),
                   juce::ValueTree::readFromData (bytes + privateStart, privateSize) };
}
} // namespace WrapperState
