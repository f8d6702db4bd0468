#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Readable names for parameterised test cases, which may hold only letters, digits and
// underscores: spaces and punctuation become underscores, a minus sign "Minus".
inline std::string testName (const juce::String& text)
{
    std::string name;

    for (auto c : text.replace ("-", "Minus"))
        name += juce::CharacterFunctions::isLetterOrDigit (c) ? (char) c : '_';

    return name;
}
