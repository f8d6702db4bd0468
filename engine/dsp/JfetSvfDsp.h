#pragma once

#include "engine/dsp/LogDomainSmoother.h"
#include "engine/dsp/SvfStage.h"

#include <algorithm>
#include <cmath>

/** The per-channel filter voice: smoothing, cutoff modulation, drive, one or two stages and the output stage. */
class JfetSvfDsp
{
public:
    static constexpr float kDefaultCutoffHz = 1000.0f;
    static constexpr float kDefaultResonance = 0.707f;
    static constexpr float kParameterTimeMs = 20.0f;
    static constexpr float kModulatedCutoffTimeMs = 5.0f;
    static constexpr float kMinCutoffHz = 20.0f;
    static constexpr float kMaxCutoffHz = 20000.0f;

    // Above about half the rate the prewarped integrator gain turns negative and the stages diverge.
    static constexpr double kMaxCutoffPerRate = 0.49;

    JfetSvfDsp() noexcept
    {
        setSampleRate (sampleRate);
    }

    /** Prepares for a new (oversampled) rate and starts every glide and filter state afresh. */
    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;

        stage1.setSampleRate (newRate);
        stage1.reset();
        stage2.setSampleRate (newRate);
        stage2.reset();

        paramCoefficient = parameterCoefficientFor (newRate);
        cutoffCeilingHz = cutoffCeilingFor (newRate);

        cutoffSmoother.reset (newRate, kParameterTimeMs, kDefaultCutoffHz);
        resonanceSmoother.reset (newRate, kParameterTimeMs, kDefaultResonance);
        modulatedCutoffSmoother.reset (newRate, kModulatedCutoffTimeMs, kDefaultCutoffHz);

        mixSmoothed = 0.0f;
        driveSmoothed = 0.0f;
        outputSmoothed = 0.0f;
        nonlinearitySmoothed = 0.0f;
    }

    /** Changes the rate but keeps the glides and filter states, so switching oversampling does not click. */
    void updateSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        stage1.setSampleRate (newRate);
        stage2.setSampleRate (newRate);
        paramCoefficient = parameterCoefficientFor (newRate);
        cutoffCeilingHz = cutoffCeilingFor (newRate);
        cutoffSmoother.setSampleRate (newRate);
        resonanceSmoother.setSampleRate (newRate);
        modulatedCutoffSmoother.setSampleRate (newRate);
    }

    float processSample (float input,
                         float cutoffHz,
                         float resonance,
                         float mix,
                         float driveDb,
                         float outputDb,
                         float nonlinearity,
                         float lfoValue,
                         float envValue,
                         float lfoIntensity,
                         float envIntensity) noexcept
    {
        const float smoothedCutoff = cutoffSmoother.process (cutoffHz);

        float modulatedCutoff = std::pow (2.0f, (envIntensity * envValue) * 10.0f + (lfoValue * lfoIntensity) * 5.0f)
                                * smoothedCutoff;

        if (modulatedCutoff >= cutoffCeilingHz)
            modulatedCutoff = cutoffCeilingHz;
        else if (modulatedCutoff <= kMinCutoffHz)
            modulatedCutoff = kMinCutoffHz;

        // The glide may still sit above the ceiling just after a switch to a lower rate.
        const float fc = std::fmin (modulatedCutoffSmoother.process (modulatedCutoff), cutoffCeilingHz);
        const float q = resonanceSmoother.process (resonance);

        mixSmoothed = mixSmoothed + (mix - mixSmoothed) * paramCoefficient;
        driveSmoothed = driveSmoothed + (driveDb - driveSmoothed) * paramCoefficient;
        outputSmoothed = outputSmoothed + (outputDb - outputSmoothed) * paramCoefficient;
        nonlinearitySmoothed = nonlinearitySmoothed + (nonlinearity - nonlinearitySmoothed) * paramCoefficient;

        const float m = mixSmoothed;
        const float nl = nonlinearitySmoothed;
        const bool twoStages = slope != 0;
        const float nlStage = twoStages ? 0.5f * nl : nl;

        const float driveLevelDb = limitToLevelRange (((twoStages ? -3.0f : -6.0f) + driveSmoothed) + 7.5f * nl);
        const float outputLevelDb = limitToLevelRange ((outputSmoothed + 6.0f) - 7.5f * nl);
        const float resonanceCompensation =
            std::pow (10.0f, ((twoStages ? -6.0f : -3.0f) * std::fmin (q / 10.0f, 1.0f)) / 20.0f);
        const float headroom = 1.0f + (1.0f - nl) * 1.5f;

        const float a = ((input * std::pow (10.0f, driveLevelDb / 20.0f)) * resonanceCompensation) / headroom;
        const float stageInput = clipToTwo (((15.0f + a * a) * a) / (a * a * 6.0f + 15.0f)) * headroom;

        float y;

        if (! twoStages)
        {
            y = blend (stage1.process (stageInput, fc, q, nlStage, true), m);
        }
        else
        {
            const float y1 = blend (stage1.process (stageInput, fc, q, nlStage, false), m);
            y = blend (stage2.process (y1, fc, q, nlStage, false), m);
        }

        const float v = (std::pow (10.0f, outputLevelDb / 20.0f) * y) / headroom;
        const float clipped = clipToTwo ((v * (15.0f + v * v)) / (v * v * 6.0f + 15.0f));

        const float yj = headroom * clipped;
        const float halfYj = 0.5f * yj;
        const float halfYjSquared = halfYj * halfYj;
        return yj / std::sqrt (std::sqrt (1.0f + halfYjSquared * halfYjSquared));
    }

    double sampleRate = 48000.0;
    int slope = 0;
    SvfStage stage1;
    SvfStage stage2;
    float paramCoefficient = 0.0f;
    float mixSmoothed = 0.0f;
    float driveSmoothed = 0.0f;
    float outputSmoothed = 0.0f;
    float nonlinearitySmoothed = 0.0f;
    LogDomainSmoother cutoffSmoother;
    LogDomainSmoother resonanceSmoother;
    LogDomainSmoother modulatedCutoffSmoother;
    float cutoffCeilingHz = kMaxCutoffHz;

private:
    static float parameterCoefficientFor (double rate) noexcept
    {
        return 1.0f - std::exp (-1.0f / (float) (rate * 0.02));
    }

    static float cutoffCeilingFor (double rate) noexcept
    {
        return std::fmin (kMaxCutoffHz, (float) (kMaxCutoffPerRate * rate));
    }

    static float limitToLevelRange (float db) noexcept
    {
        if (db >= 24.0f)
            return 24.0f;

        if (db <= -24.0f)
            return -24.0f;

        return db;
    }

    static float clipToTwo (float x) noexcept
    {
        return std::fmin (std::fmax (x, -2.0f), 2.0f);
    }

    /** Low-pass at 0, band-pass at 0.5, high-pass at 1, cross-fading linearly between neighbours. */
    static float blend (const SvfOutputs& o, float m) noexcept
    {
        if (m < 0.5f)
        {
            const float t = m + m;
            return (1.0f - t) * o.lowpass + t * o.bandpass;
        }

        const float t = (m - 0.5f) + (m - 0.5f);
        return (1.0f - t) * o.bandpass + t * o.highpass;
    }
};
