#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>

namespace jive
{
// A style object of the view description: named values in the order they were given, held by
// reference count once stored in a juce::var.
class Object : public juce::DynamicObject
{
public:
    using Entry = std::pair<juce::Identifier, juce::var>;

    Object() = default;

    Object (std::initializer_list<Entry> entries)
    {
        for (const auto& [name, value] : entries)
            setProperty (name, value);
    }
};
} // namespace jive
