#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace StateSanitiser
{
    // Removes every "value" that does not read as a finite number from the children of a
    // parameter tree, so that the parameter falls back to its default as if the value were
    // missing. JUCE parses "nan" and "inf", and such a value would otherwise reach the DSP.
    void dropNonFiniteValues (juce::ValueTree& parameterTree);
} // namespace StateSanitiser
