#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// Readable GoogleTest messages for JUCE values that have no stream operator.
namespace juce
{
inline void PrintTo (const StringArray& strings, std::ostream* os)
{
    *os << "{ ";

    for (int i = 0; i < strings.size(); ++i)
        *os << (i > 0 ? ", \"" : "\"") << strings[i] << "\"";

    *os << " }";
}
} // namespace juce
