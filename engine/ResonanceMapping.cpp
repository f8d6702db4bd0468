#include "engine/ResonanceMapping.h"

#include <algorithm>
#include <cmath>

namespace ResonanceMapping
{
float toValue (float n) noexcept
{
    if (n <= 0.5f)
    {
        const float x = 2.0f * n;
        return minimum + 1.9f * (x * x);
    }

    const float x = 2.0f * (n - 0.5f);
    return seam + 8.0f * (x * x);
}

float toNormalised (float v) noexcept
{
    // Only damaged state or preset data can carry values outside the range.
    v = std::clamp (v, minimum, maximum);

    if (v <= seam)
        return 0.5f * std::pow ((v - minimum) / 1.9f, 0.5f);

    return 0.5f + 0.5f * std::pow ((v - seam) * 0.125f, 0.5f);
}
} // namespace ResonanceMapping
