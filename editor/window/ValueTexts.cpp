#include "editor/window/ValueTexts.h"

#include <cmath>

namespace ValueTexts
{
namespace
{
    // Truncated toward zero and held to 0 ... last; a value that is not a number reads 0. The
    // bounds come first, so that no conversion is out of range.
    template <typename Float>
    int truncatedWithin (Float value, int last) noexcept
    {
        if (! (value > (Float) 0))
            return 0;

        if (value >= (Float) last)
            return last;

        return (int) value;
    }
} // namespace

juce::String cutoffText (double value)
{
    if (! std::isfinite (value))
        return "0 Hz";

    return juce::String ((juce::int64) std::llround (juce::jlimit (-1.0e15, 1.0e15, value))) + " Hz";
}

juce::String freeRateText (double value)
{
    return juce::String (value, 1) + " Hz";
}

juce::String syncRateText (double value)
{
    return kSyncRateLabels[(size_t) truncatedWithin (value + 0.5, (int) kSyncRateLabels.size() - 1)];
}

int oversamplingIndexFor (float normalisedValue) noexcept
{
    return truncatedWithin (2.0f * normalisedValue + 0.5f, 2);
}

int scSourceIndexFor (float normalisedValue) noexcept
{
    return truncatedWithin (normalisedValue + 0.5f, 1);
}
} // namespace ValueTexts
