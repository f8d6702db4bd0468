#pragma once

#include "clap/wrapper/ClapApi.h"

#include <juce_core/juce_core.h>

namespace ClapWrapper::StateStreams
{
// Writes every byte, however few the stream accepts per call. False on a write error or a
// stream that stops accepting bytes.
bool writeAll (const clap_ostream_t& stream, const void* data, size_t size);

// Reads until the end of the stream, however few bytes it returns per call. False on a
// read error or more than maxBytes.
bool readAll (const clap_istream_t& stream, juce::MemoryBlock& destination, size_t maxBytes);
} // namespace ClapWrapper::StateStreams
