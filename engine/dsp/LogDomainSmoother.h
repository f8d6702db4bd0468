#pragma once

#include <cmath>
#include <limits>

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
            logValue = logValue + (logarithmOf (target) - logValue) * coefficient;

        return value();
    }

    /** exp (logValue). */
    float value() noexcept
    {
        // A settled glide stops moving in single precision, and the target mostly stays put between samples: both
        // transcendental functions are then taken from the previous sample. NaN never compares equal, so the
        // cached values cannot go stale.
        if (logValue != cachedLogValue)
        {
            cachedLogValue = logValue;
            cachedValue = std::exp (logValue);
        }

        return cachedValue;
    }

    float logValue = 0.0f;
    float coefficient = 0.0f;
    double sampleRate = 48000.0;
    float timeMs = 20.0f;

private:
    float logarithmOf (float target) noexcept
    {
        if (target != cachedTarget)
        {
            cachedTarget = target;
            cachedLogTarget = std::log (target);
        }

        return cachedLogTarget;
    }

    float cachedTarget = std::numeric_limits<float>::quiet_NaN();
    float cachedLogTarget = 0.0f;
    float cachedLogValue = std::numeric_limits<float>::quiet_NaN();
    float cachedValue = 0.0f;
};
