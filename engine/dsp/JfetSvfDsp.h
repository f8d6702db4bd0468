#pragma once

#include "engine/dsp/FloatLimits.h"
#include "engine/dsp/LogDomainSmoother.h"
#include "engine/dsp/SvfStage.h"

#include <cmath>
#include <limits>

/** The per-channel filter voice: smoothing, cutoff modulation, drive, one or two stages and the output stage.

    Every sample gives the same result as computing everything afresh, but what did not change since the previous
    sample is not computed again: a glide that has settled stops moving in single precision, so once all of them
    sit still for the current parameter values, the gains, the blend weights and the stage coefficients derived
    from them are reused. Both stages share their coefficients. */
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

        forgetDerivedValues();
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

        forgetDerivedValues();
    }

    /** The parameter values that stay the same for all samples of a block. */
    struct Parameters
    {
        float cutoffHz, resonance, mix, driveDb, outputDb, nonlinearity, lfoIntensity, envIntensity;
    };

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
        const Parameters parameters { cutoffHz, resonance, mix, driveDb, outputDb, nonlinearity, lfoIntensity, envIntensity };
        processSamples (&input, 1, parameters, lfoValue, envValue);
        return input;
    }

    /** processSample on each of the samples in place, all with the same parameters, LFO and envelope values: the
        oversampled sub-samples of one host-rate sample. */
    void processSamples (float* samples, int numSamples, const Parameters& p, float lfoValue, float envValue) noexcept
    {
        const bool twoStages = slope != 0;
        const float gain = octaveGain ((p.envIntensity * envValue) * 10.0f + (lfoValue * p.lfoIntensity) * 5.0f);
        bool settled = glidesSettledAt (p, twoStages);

        for (int i = 0; i < numSamples; ++i)
        {
            if (! settled)
                settled = stepGlides (p, twoStages);

            samples[i] = processOne (samples[i], gain * smoothedCutoff, twoStages);
        }
    }

    double sampleRate = 48000.0;
    int slope = 0;
    SvfStage stage1;
    SvfStage stage2;
    float paramCoefficient = 0.0f;

    // Written only by the voice itself.
    float mixSmoothed = 0.0f;
    float driveSmoothed = 0.0f;
    float outputSmoothed = 0.0f;
    float nonlinearitySmoothed = 0.0f;
    LogDomainSmoother cutoffSmoother;
    LogDomainSmoother resonanceSmoother;
    LogDomainSmoother modulatedCutoffSmoother;
    float cutoffCeilingHz = kMaxCutoffHz;

private:
    friend class JfetSvfDspPair;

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
        return atMost (atLeast (x, -2.0f), 2.0f);
    }

    /** One sample once the glides have stepped: modulated cutoff, drive, stages and output stage. */
    float processOne (float input, float modulatedCutoff, bool twoStages) noexcept
    {
        const float fc = stepModulatedCutoff (modulatedCutoff);

        if (fc != coefficientCutoff)
            setStageCutoff (fc);

        return processCore (input, twoStages);
    }

    /** Limits the modulated cutoff, steps its glide and returns the cutoff the stages use. */
    float stepModulatedCutoff (float modulatedCutoff) noexcept
    {
        if (modulatedCutoff >= cutoffCeilingHz)
            modulatedCutoff = cutoffCeilingHz;
        else if (modulatedCutoff <= kMinCutoffHz)
            modulatedCutoff = kMinCutoffHz;

        // The glide may still sit above the ceiling just after a switch to a lower rate.
        return atMost (modulatedCutoffSmoother.process (modulatedCutoff), cutoffCeilingHz);
    }

    /** Input clipper, stages and output stage, with the current coefficients. */
    float processCore (float input, bool twoStages) noexcept
    {
        const float headroom = levels.headroom;
        const float a = ((input * levels.driveGain) * levels.resonanceCompensation) / headroom;
        const float stageInput = clipToTwo (((15.0f + a * a) * a) / (a * a * 6.0f + 15.0f)) * headroom;

        float y;

        if (! twoStages)
        {
            y = blendWeights.apply (runStage (stage1, stageInput));
        }
        else
        {
            const float y1 = blendWeights.apply (runStage (stage1, stageInput));
            y = blendWeights.apply (runStage (stage2, y1));
        }

        const float v = (levels.outputGain * y) / headroom;
        const float clipped = clipToTwo ((v * (15.0f + v * v)) / (v * v * 6.0f + 15.0f));

        const float yj = headroom * clipped;
        const float halfYj = 0.5f * yj;
        const float halfYjSquared = halfYj * halfYj;
        return yj / std::sqrt (std::sqrt (1.0f + halfYjSquared * halfYjSquared));
    }

    // Keys start as NaN, which equals nothing, so the first sample computes everything.
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

    /** The parameter values for which every glide has stopped moving. */
    struct SettledTargets
    {
        float cutoff = kUnset, resonance = kUnset, mix = kUnset, drive = kUnset, output = kUnset, nonlinearity = kUnset;
        bool twoStages = false;
    };

    /** The gains that follow from the smoothed drive, output, non-linearity and resonance. */
    struct Levels
    {
        float drive = kUnset, output = kUnset, nonlinearity = kUnset, resonance = kUnset;
        bool twoStages = false;

        float stageNonlinearity = 0.0f;
        float driveGain = 1.0f;
        float outputGain = 1.0f;
        float resonanceCompensation = 1.0f;
        float headroom = 1.0f;
    };

    /** Low-pass at 0, band-pass at 0.5, high-pass at 1, cross-fading linearly between neighbours. */
    struct BlendWeights
    {
        float mix = kUnset;
        bool upperHalf = false;
        float t = 0.0f, oneMinusT = 1.0f;

        float apply (const SvfOutputs& o) const noexcept
        {
            return upperHalf ? oneMinusT * o.bandpass + t * o.highpass : oneMinusT * o.lowpass + t * o.bandpass;
        }
    };

    bool glidesSettledAt (const Parameters& p, bool twoStages) const noexcept
    {
        const auto& s = settledTargets;
        return p.cutoffHz == s.cutoff && p.resonance == s.resonance && p.mix == s.mix && p.driveDb == s.drive
               && p.outputDb == s.output && p.nonlinearity == s.nonlinearity && twoStages == s.twoStages;
    }

    /** One step of the parameter glides and whatever follows from them. A glide that does not move in a step
        stays where it is for as long as its target does, so when none moves, the next samples skip this.
        Returns whether none moved. */
    bool stepGlides (const Parameters& p, bool twoStages) noexcept
    {
        const float previousLogCutoff = cutoffSmoother.logValue;
        const float previousLogResonance = resonanceSmoother.logValue;
        const float previousMix = mixSmoothed;
        const float previousDrive = driveSmoothed;
        const float previousOutput = outputSmoothed;
        const float previousNonlinearity = nonlinearitySmoothed;

        smoothedCutoff = cutoffSmoother.process (p.cutoffHz);
        smoothedResonance = resonanceSmoother.process (p.resonance);

        mixSmoothed = mixSmoothed + (p.mix - mixSmoothed) * paramCoefficient;
        driveSmoothed = driveSmoothed + (p.driveDb - driveSmoothed) * paramCoefficient;
        outputSmoothed = outputSmoothed + (p.outputDb - outputSmoothed) * paramCoefficient;
        nonlinearitySmoothed = nonlinearitySmoothed + (p.nonlinearity - nonlinearitySmoothed) * paramCoefficient;

        updateLevels (twoStages);
        updateBlendWeights();
        updateStageShape (twoStages);

        const bool stillNow = cutoffSmoother.logValue == previousLogCutoff
                              && resonanceSmoother.logValue == previousLogResonance && mixSmoothed == previousMix
                              && driveSmoothed == previousDrive && outputSmoothed == previousOutput
                              && nonlinearitySmoothed == previousNonlinearity;

        if (stillNow)
            settledTargets = { p.cutoffHz, p.resonance, p.mix, p.driveDb, p.outputDb, p.nonlinearity, twoStages };
        else
            settledTargets = {};

        return stillNow;
    }

    void updateLevels (bool twoStages) noexcept
    {
        const float q = smoothedResonance;
        const float nl = nonlinearitySmoothed;
        auto& l = levels;

        if (driveSmoothed == l.drive && outputSmoothed == l.output && nl == l.nonlinearity && q == l.resonance
            && twoStages == l.twoStages)
            return;

        l.drive = driveSmoothed;
        l.output = outputSmoothed;
        l.nonlinearity = nl;
        l.resonance = q;
        l.twoStages = twoStages;

        l.stageNonlinearity = twoStages ? 0.5f * nl : nl;

        const float driveLevelDb = limitToLevelRange (((twoStages ? -3.0f : -6.0f) + driveSmoothed) + 7.5f * nl);
        const float outputLevelDb = limitToLevelRange ((outputSmoothed + 6.0f) - 7.5f * nl);
        l.driveGain = std::pow (10.0f, driveLevelDb / 20.0f);
        l.outputGain = std::pow (10.0f, outputLevelDb / 20.0f);
        l.resonanceCompensation = std::pow (10.0f, ((twoStages ? -6.0f : -3.0f) * atMost (q / 10.0f, 1.0f)) / 20.0f);
        l.headroom = 1.0f + (1.0f - nl) * 1.5f;
    }

    void updateBlendWeights() noexcept
    {
        const float m = mixSmoothed;
        auto& w = blendWeights;

        if (m == w.mix)
            return;

        w.mix = m;
        w.upperHalf = ! (m < 0.5f);
        w.t = w.upperHalf ? (m - 0.5f) + (m - 0.5f) : m + m;
        w.oneMinusT = 1.0f - w.t;
    }

    /** 2 to the power of the modulation in octaves; the LFO and envelope values hold for all sub-samples. */
    float octaveGain (float octaves) noexcept
    {
        if (octaves != modulationOctaves)
        {
            modulationOctaves = octaves;
            modulationGain = std::pow (2.0f, octaves);
        }

        return modulationGain;
    }

    /** The stage coefficients that follow the resonance and the non-linearity; a change redoes the cutoff's. */
    void updateStageShape (bool twoStages) noexcept
    {
        const float q = smoothedResonance;
        const float nl = levels.stageNonlinearity;

        if (q == shapeResonance && nl == shapeNonlinearity && twoStages == shapeTwoStages)
            return;

        shapeResonance = q;
        shapeNonlinearity = nl;
        shapeTwoStages = twoStages;

        useLinearModel = SvfStage::usesLinearModel (nl);
        useJfetModel = SvfStage::usesJfetModel (nl);
        linearCoefficients.setResonance (q);
        jfetCoefficients.setShape (q, nl, ! twoStages, stage1.samplePeriod);
        coefficientCutoff = kUnset;
    }

    /** Both stages see the same cutoff, resonance, non-linearity and rate, so they share coefficients. */
    void setStageCutoff (float fc) noexcept
    {
        coefficientCutoff = fc;

        if (useLinearModel)
            linearCoefficients.setCutoff (fc, stage1.samplePeriod);

        if (useJfetModel)
            jfetCoefficients.setCutoff (fc);
    }

    /** The model choice of SvfStage::process, with the shared coefficients. */
    SvfOutputs runStage (SvfStage& stage, float input) noexcept
    {
        const float nl = shapeNonlinearity;

        if (nl < SvfStage::kLinearBelow)
            return stage.processLinear (input, linearCoefficients);

        if (nl > SvfStage::kJfetAbove)
            return stage.processJfet (input, jfetCoefficients);

        return stage.processBlend (input, linearCoefficients, jfetCoefficients);
    }

    /** After a reset or a change of rate every glide may move again, and coefficients hold the old rate. */
    void forgetDerivedValues() noexcept
    {
        settledTargets = {};
        levels = {};
        blendWeights = {};
        modulationOctaves = kUnset;
        shapeResonance = kUnset;
        coefficientCutoff = kUnset;
        smoothedCutoff = cutoffSmoother.value();
        smoothedResonance = resonanceSmoother.value();
    }

    SettledTargets settledTargets;
    float smoothedCutoff = kDefaultCutoffHz;
    float smoothedResonance = kDefaultResonance;
    Levels levels;
    BlendWeights blendWeights;
    float modulationOctaves = kUnset;
    float modulationGain = 1.0f;

    float shapeResonance = kUnset, shapeNonlinearity = kUnset;
    bool shapeTwoStages = false;
    bool useLinearModel = true, useJfetModel = false;
    float coefficientCutoff = kUnset;
    LinearSvfCoefficients linearCoefficients;
    JfetSvfCoefficients jfetCoefficients;
};
