#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace BenchSignal
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// A little under two seconds of input, a whole number of blocks, so blocks cycle through it.
constexpr int noiseBlocks = 181;

/** Deterministic white noise, uniform in -amplitude .. amplitude. */
inline std::vector<float> noise (int numSamples, float amplitude, std::uint32_t seed)
{
    std::vector<float> samples ((std::size_t) numSamples);
    auto state = seed;

    for (auto& s : samples)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = amplitude * ((float) (std::int32_t) state * (1.0f / 2147483648.0f));
    }

    return samples;
}
} // namespace BenchSignal
