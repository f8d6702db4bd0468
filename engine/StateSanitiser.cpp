/*
 * Removes each parameter child's "value" that does not cast to a finite double, using the same
 * cast for text and numbers, so that parameter falls back to its default.
 */
#include "engine/StateSanitiser.h"

#include <cmath>

namespace StateSanitiser
{
    void dropNonFiniteValues (juce::ValueTree& parameterTree)
    {
        static const juce::Identifier valueProperty ("value");

        for (auto child : parameterTree)
        {
            if (! child.hasProperty (valueProperty))
                continue;

            const auto value = static_cast<double> (child.getProperty (valueProperty));

            if (! std::isfinite (value))
                child.removeProperty (valueProperty, nullptr);
        }
    }
} // namespace StateSanitiser
