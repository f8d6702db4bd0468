#pragma once

#include "engine/dsp/OnePoleLowpass.h"

#include <array>
#include <cmath>
#include <cstdint>

// Note lengths in whole notes, in the order of the sync-rate choices; triplets as rounded decimals.
inline constexpr std::array<float, 16> kSyncRates { 8.0f, 6.0f, 4.0f, 3.0f, 2.0f, 1.5f, 1.0f, 0.75f, 0.5f, 0.333f, 0.375f, 0.25f, 0.167f, 0.125f, 0.0625f, 0.083f };

/** Six-shape LFO, free-running in Hz or locked to the host tempo as a note length. */
class TriangleCoreLFO
{
public:
    enum Waveform
    {
        triangle = 0,
        sine,
        square,
        rampUp,
        rampDown,
        sampleAndHold
    };

    static constexpr std::uint32_t kSeed = 0x8A5CB742u;

    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        outputSmoother.prepare (newRate);
        sineSmoother.prepare (newRate);

        if (synced)
            updateFrequencyFromSync();
        else
            increment = freqHz / (float) newRate;
    }

    /** Back to the first cycle and the first sample-and-hold draw; rate, shape and tempo are kept. */
    void reset() noexcept
    {
        phase = 0.0f;
        shValue = 0.0f;
        rngState = kSeed;
        outputSmoother.reset();
        sineSmoother.reset();
    }

    void setWaveform (int newWaveform) noexcept { waveform = newWaveform; }

    void setPhaseOffset (float newOffset) noexcept { phaseOffset = newOffset; }

    void setFreeFrequency (float hz) noexcept
    {
        synced = false;
        freqHz = hz;
        increment = hz / (float) sampleRate;
    }

    void setSynced (bool shouldBeSynced) noexcept
    {
        synced = shouldBeSynced;

        if (synced)
            updateFrequencyFromSync();
    }

    void setSyncIndex (int newIndex) noexcept
    {
        syncIndex = newIndex;
        updateFrequencyFromSync();
    }

    /** A tempo that is not finite and positive is a host glitch: the last good tempo stays. */
    void setBpm (float newBpm) noexcept
    {
        if (! (std::isfinite (newBpm) && newBpm > 0.0f))
            return;

        bpm = newBpm;

        if (synced)
            updateFrequencyFromSync();
    }

    void updateFrequencyFromSync() noexcept
    {
        const int index = syncIndex > 15 ? 15 : (syncIndex <= 0 ? 0 : syncIndex);
        freqHz = ((bpm / 60.0f) * 0.25f) / kSyncRates[(size_t) index];
        increment = freqHz / (float) sampleRate;
    }

    float processSample() noexcept
    {
        phase = phase + increment;

        if (phase >= 1.0f)
        {
            phase = phase - 1.0f;
            drawSampleAndHold();
        }

        // Only a step of a cycle or more per sample (an absurd tempo) gets here.
        if (! (phase >= 0.0f && phase < 1.0f))
            phase = wrapIntoUnitInterval (phase);

        float p = phaseOffset + phase;

        if (p >= 1.0f)
            p = p - 1.0f;

        float value;

        switch (waveform)
        {
            case sine:
                value = sineSmoother.process (std::tanh (triangleAt (p) * 1.5707963f));
                break;
            case square:
                value = p < 0.5f ? 1.0f : -1.0f;
                break;
            case rampUp:
                value = 2.0f * p - 1.0f;
                break;
            case rampDown:
                value = 1.0f - 2.0f * p;
                break;
            case sampleAndHold:
                value = shValue;
                break;
            case triangle:
            default:
                value = triangleAt (p);
                break;
        }

        return outputSmoother.process (value);
    }

    double sampleRate = 48000.0;
    float phase = 0.0f;
    float increment = 0.0f;
    float phaseOffset = 0.0f;
    float freqHz = 1.0f;
    int waveform = triangle;
    float shValue = 0.0f;
    std::uint32_t rngState = kSeed;
    OnePoleLowpass outputSmoother;
    OnePoleLowpass sineSmoother;
    bool synced = false;
    float bpm = 120.0f;
    int syncIndex = 6;

private:
    static float triangleAt (float p) noexcept
    {
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }

    static float wrapIntoUnitInterval (float p) noexcept
    {
        p = p - std::floor (p);
        return (p >= 0.0f && p < 1.0f) ? p : 0.0f; // rounding up to 1, or a phase that is not finite
    }

    /** xorshift32 */
    void drawSampleAndHold() noexcept
    {
        std::uint32_t x = rngState;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        rngState = x;
        shValue = (float) (std::int32_t) x * (1.0f / 2147483648.0f);
    }
};
