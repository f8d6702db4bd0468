/*
 * Builds state blocks by hand for restore tests. frame wraps an XML text behind the four-byte
 * marker "VC2!" and a length field, and paramsXml and param compose that XML. A test moves every
 * parameter off its default with setNonDefaults, takes allValues, restores a block, then takes
 * allValues again; if the two maps are equal, the restore changed nothing.
 */
#pragma once

#include "support/ProcessorHelpers.h"

#include <cstdint>
#include <map>
#include <string>

// State blocks written by hand, as a host or a damaged project could hand them over.
namespace StateBlocks
{
using namespace ProcessorHelpers;

// Reads the four bytes at offset, low byte first; nothing checks that offset + 4 stays within the
// block. For example, the bytes 05 00 00 00 give 5.
inline uint32_t readLittleEndian32 (const juce::MemoryBlock& block, size_t offset)
{
    auto* b = static_cast<const uint8_t*> (block.getData()) + offset;
    return (uint32_t) b[0] | ((uint32_t) b[1] << 8) | ((uint32_t) b[2] << 16) | ((uint32_t) b[3] << 24);
}

inline juce::MemoryBlock frame (const std::string& xml, int32_t lengthField)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    // The length field is written as given, so a test can state a length that disagrees with the
    // text that follows.
    block.append (&lengthField, 4);
    block.append (xml.data(), xml.size());
    // A zero byte ends the text, and the default length counts it.
    block.append ("", 1);
    return block;
}

inline juce::MemoryBlock frame (const std::string& xml)
{
    // For "<a/>" (4 bytes) the length field is 5, and the whole block is 4 + 4 + 4 + 1 = 13 bytes.
    return frame (xml, (int32_t) xml.size() + 1);
}

inline std::string paramsXml (const std::string& root, const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}

inline std::string param (const std::string& id, const std::string& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// Every parameter moved away from its default, so that a restore that changes
// anything shows.
inline void setNonDefaults (ZeltoAudioProcessor& p)
{
    setPlain (p, "CUTOFF", 2500.0f);
    setPlain (p, "RESONANCE", 3.5f);
    setPlain (p, "MIX", 0.25f);
    setPlain (p, "DRIVE", 6.5f);
    setPlain (p, "OUTPUT", -3.2f);
    setPlain (p, "SLOPE", 1.0f);
    setPlain (p, "NONLINEARITY", 0.4f);
    setPlain (p, "OVERSAMPLING", 2.0f);
    setPlain (p, "DRY_WET", 0.625f);
    setPlain (p, "SC_SOURCE", 1.0f);
    setPlain (p, "LFO_WAVEFORM", 5.0f);
    setPlain (p, "LFO_SPEED", 3.3f);
    setPlain (p, "LFO_SYNC", 1.0f);
    setPlain (p, "LFO_SPEED_IDX", 9.0f);
    setPlain (p, "LFO_INTENSITY", -0.4f);
    setPlain (p, "LFO_PHASE", 0.125f);
    setPlain (p, "ENV_ATTACK", 25.5f);
    setPlain (p, "ENV_RELEASE", 640.0f);
    setPlain (p, "ENV_SENSITIVITY", 4.0f);
    setPlain (p, "ENV_INTENSITY", 0.7f);
}

// Parameters that are not ranged are left out. Each value is read back in plain units, keyed by
// parameter ID.
inline std::map<juce::String, float> allValues (ZeltoAudioProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            values[ranged->getParameterID()] = plain (p, ranged->getParameterID().toRawUTF8());
    return values;
}
} // namespace StateBlocks
