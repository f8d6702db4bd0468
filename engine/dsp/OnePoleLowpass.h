#pragma once

#include <cmath>

/** One-pole low-pass whose corner sits at a quarter of its rate; it only softens edges. */
struct OnePoleLowpass
{
    void prepare (double newRate) noexcept
    {
        sampleRate = newRate;
        cutoffHz = 0.25f * (float) newRate;
        coefficient = 1.0f - std::exp (-((cutoffHz * 6.2831855f) / (float) newRate));
    }

    void reset() noexcept { z = 0.0f; }

    float process (float input) noexcept
    {
        z = z + (input - z) * coefficient;
        return z;
    }

    float z = 0.0f;
    float coefficient = 0.0f;
    double sampleRate = 44100.0;
    float cutoffHz = 1000.0f;
};
