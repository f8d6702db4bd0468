/*
 * Test signal helpers on `std::vector<float>`: seeded noise and sine generators, plus RMS, decibel
 * and finiteness measurements.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace AudioHelpers
{
// Deterministic white noise at the given peak level.
inline std::vector<float> noise (int numSamples, float level, juce::int64 seed)
{
    // The same seed gives the same samples. `nextFloat` in [0, 1) maps to [-level, level).
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);
    for (auto& s : samples)
        s = level * (2.0f * random.nextFloat() - 1.0f);
    return samples;
}

inline std::vector<float> sine (int numSamples, double frequency, double sampleRate, float level)
{
    std::vector<float> samples ((size_t) numSamples);
    // The phase starts at 0 at sample 0. Example: 1000 Hz at 48000 Hz reaches its peak `level` at
    // sample 12.
    for (size_t n = 0; n < samples.size(); ++n)
        samples[n] = level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) n / sampleRate);
    return samples;
}

inline float rms (const std::vector<float>& samples, size_t from = 0)
{
    double sum = 0.0;
    for (size_t n = from; n < samples.size(); ++n)
        sum += (double) samples[n] * samples[n];
    // The `jmax` keeps the divisor at one or more when `from` equals the size. A constant 0.5
    // signal gives 0.5.
    return (float) std::sqrt (sum / (double) juce::jmax ((size_t) 1, samples.size() - from));
}

// Example: a gain of 0.5 gives about -6.02 dB.
inline float decibels (float gain) { return 20.0f * std::log10 (gain); }

inline bool allFinite (const std::vector<float>& samples)
{
    for (auto s : samples)
        if (! std::isfinite (s))
            return false;
    return true;
}
} // namespace AudioHelpers
