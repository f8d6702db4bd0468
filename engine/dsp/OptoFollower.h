/*
 * Turns a key signal into an envelope within 0 to 1. The rectified key, scaled by the sensitivity,
 * passes through a fast one-pole stage, then a slow one that follows it, then the saturation x /
 * (1 + x), then a fixed low-pass at a quarter of the rate. The setters refresh the four
 * coefficients, so the times and the rate can change in any order.
 */
#pragma once

#include "engine/dsp/OnePoleLowpass.h"

#include <cmath>

/** Envelope follower with an optical cell's feel: a fast stage feeding a slow one, then a soft saturation. */
class OptoFollower
{
public:
    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        outputSmoother.prepare (newRate);
        recalculateCoefficients();
    }

    void setAttackMs (float ms) noexcept
    {
        attackMs = ms;
        recalculateCoefficients();
    }

    void setReleaseMs (float ms) noexcept
    {
        releaseMs = ms;
        recalculateCoefficients();
    }

    void setSensitivity (float newSensitivity) noexcept { sensitivity = newSensitivity; }

    /** Forgets the envelope; the times and the sensitivity are kept. */
    void reset() noexcept
    {
        fastEnv = 0.0f;
        slowEnv = 0.0f;
        outputSmoother.reset();
    }

    void recalculateCoefficients() noexcept
    {
        const float fs = (float) sampleRate;
        /* The fast stage runs at a tenth of the given times. At 48000 Hz and 10 ms of attack it
           gets 48 samples, a coefficient near 0.0206, while the slow stage gets 480 samples, near
           0.0021. */
        fastAttackCoef = coefficientFor (0.1f * attackMs, fs);
        fastReleaseCoef = coefficientFor (0.1f * releaseMs, fs);
        slowAttackCoef = coefficientFor (attackMs, fs);
        slowReleaseCoef = coefficientFor (releaseMs, fs);
    }

    /** Returns the envelope, within 0 .. 1. */
    float processSample (float key) noexcept
    {
        const float x = sensitivity * std::abs (key);

        fastEnv = fastEnv + (x - fastEnv) * (x > fastEnv ? fastAttackCoef : fastReleaseCoef);
        slowEnv = slowEnv + (fastEnv - slowEnv) * (fastEnv > slowEnv ? slowAttackCoef : slowReleaseCoef);

        /* Maps 0 to infinity onto 0 to 1. A slow envelope of 1 gives 0.5, and 3 gives 0.75. */
        const float shaped = slowEnv / (1.0f + slowEnv);
        const float e = outputSmoother.process (shaped);

        if (e >= 1.0f)
            return 1.0f;

        /* A NaN fails both comparisons and comes out as 0. */
        return e > 0.0f ? e : 0.0f;
    }

    double sampleRate = 48000.0;
    float sensitivity = 1.0f;
    float attackMs = 10.0f;
    float releaseMs = 200.0f;
    float fastEnv = 0.0f;
    float fastAttackCoef = 0.0f;
    float fastReleaseCoef = 0.0f;
    float slowEnv = 0.0f;
    float slowAttackCoef = 0.0f;
    float slowReleaseCoef = 0.0f;
    OnePoleLowpass outputSmoother;

private:
    /** One-pole step for a time constant given in ms. */
    static float coefficientFor (float timeMs, float fs) noexcept
    {
        return 1.0f - std::exp (-1.0f / ((timeMs * fs) / 1000.0f));
    }
};
