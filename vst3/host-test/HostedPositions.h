#pragma once

#include <cmath>

// The normalised positions a host sends for plain values, worked out from the parameters'
// published ranges rather than asked of the plug-in, so a wrong mapping shows in the sound.
namespace HostedPositions
{
inline float linear (double value, double start, double end)
{
    return (float) ((value - start) / (end - start));
}

// 20 .. 20000 Hz with skew 0.25: position = proportion ^ 0.25.
inline float cutoff (double hertz)
{
    return (float) std::pow ((hertz - 20.0) / (20000.0 - 20.0), 0.25);
}

// Two quadratic halves: 0.1 .. 2 below the middle, 2 .. 10 above it.
inline float resonance (double q)
{
    return (float) (q <= 2.0 ? 0.5 * std::sqrt ((q - 0.1) / 1.9)
                             : 0.5 + 0.5 * std::sqrt ((q - 2.0) * 0.125));
}

inline float choice (int index, int numChoices)
{
    return (float) index / (float) (numChoices - 1);
}
} // namespace HostedPositions
