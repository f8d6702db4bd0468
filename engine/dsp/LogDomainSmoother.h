#pragma once

#include <cmath>

/** One-pole smoothing of a positive value in the log domain, so glides are even in octaves. */
struct LogDomainSmoother
{
    /** Starts again from a value, with a new time and rate. */
    void reset (double newRate, float newTimeMs, float startValue) noexcept
    {
        timeMs = newTimeMs;
        logValue = std::log (startValue);
        setSampleRate (newRate);
    }

    /** Recomputes the coefficient for a rate; the smoothed value is kept. */
    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        coefficient = 1.0f - std::exp (-1.0f / (float) ((double) timeMs * newRate / 1000.0));
    }

    /** Non-positive targets have no logarithm and leave the state as it is. */
    float process (float target) noexcept
    {
        if (target > 0.0f)
            logValue = logValue + (std::log (target) - logValue) * coefficient;

        return std::exp (logValue);
    }

    float logValue = 0.0f;
    float coefficient = 0.0f;
    double sampleRate = 48000.0;
    float timeMs = 20.0f;
};
