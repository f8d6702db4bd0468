/*
 * Implements a per-sample state-variable filter voice as plain scalar code.
 * JfetSvfDsp::processSample glides the cutoff in the log domain, shifts it by envelope and LFO
 * octaves, clamps it and glides it again, and smooths mix, drive, output level and non-linearity
 * with a 20 ms one-pole. The driven, soft-clipped input passes through one SvfStage, or two in
 * series when slope is non-zero, each blending its three outputs by the mix; output gain, a clip
 * and a final limiter follow. setSampleRate restarts every state, while updateSampleRate only
 * rescales the coefficients.
 */
#pragma once

// The filter stage and the filter voice written as the straightforward per-sample computation, kept unchanged as the
// reference that the engine's faster voice must match sample for sample.

#include <array>
#include <cmath>

namespace reference
{
// The three taps of one filter step, all from the same solve.
struct SvfOutputs
{
    float highpass = 0.0f;
    float bandpass = 0.0f;
    float lowpass = 0.0f;
};

// One calibration point: a requested cutoff and the pinch-off voltage and transconductance that
// bias the JFET for it.
struct JfetLutRow
{
    float cutoffHz;
    float pinchOffVoltage;
    float transconductance;
};

// Gate bias of the JFET resistor for a requested cutoff, interpolated between rows.
inline constexpr std::array<JfetLutRow, 12> kJfetLut { {
    { 25.0f, -1.0f, 0.00012f },
    { 50.0f, -1.0f, 0.00013f },
    { 100.0f, -1.05f, 0.00014f },
    { 250.0f, -1.1f, 0.000225f },
    { 500.0f, -1.25f, 0.0003f },
    { 1000.0f, -1.5f, 0.0004f },
    { 2500.0f, -2.0f, 0.00062f },
    { 5000.0f, -2.8f, 0.00074f },
    { 8000.0f, -3.85f, 0.00084f },
    { 12000.0f, -4.5f, 0.001f },
    { 14000.0f, -5.0f, 0.001f },
    { 20000.0f, -9.0f, 0.0015f },
} };

/** One trapezoidal state-variable filter stage, linear or JFET-modelled. */
class SvfStage
{
public:
    // With resistance R the cutoff is 1 / (R times this) rad/s; 20 kilohm gives 1000 rad/s.
    static constexpr float kTimingCapacitance = 5e-8f;
    static constexpr float kTwoPi = 6.2831855f;
    // Resistance cap for tiny or negative conductance; 1 megohm gives 20 rad/s.
    static constexpr float kMaxResistance = 1e6f;
    static constexpr float kMinResistance = 100.0f;
    // Equals 1 / (kMinResistance times kTimingCapacitance), so the cutoff does not jump where the
    // resistance floor takes over.
    static constexpr float kMinResistanceOmega = 200000.0f;

    /** Sets the rate; the integrator states are left as they are. */
    void setSampleRate (double newRate) noexcept
    {
        sampleRate = newRate;
        samplePeriod = 1.0f / (float) newRate;
    }

    void reset() noexcept
    {
        ic1eq = 0.0f;
        ic2eq = 0.0f;
    }

    /** One step; the non-linearity picks the linear model, the JFET model or a blend of both. */
    SvfOutputs process (float input, float cutoffHz, float resonance, float nonlinearity, bool singleStage) noexcept
    {
        // Below 0.01 only the linear step runs and above 0.99 only the JFET step; in between both
        // run and their outputs and states are mixed, 25 percent JFET at 0.25.
        if (nonlinearity < 0.01f)
            return processTptLinear (input, cutoffHz, resonance);

        if (nonlinearity > 0.99f)
            return processTptJfet (input, cutoffHz, resonance, nonlinearity, singleStage);

        const float s1 = ic1eq;
        const float s2 = ic2eq;
        const auto linear = processTptLinear (input, cutoffHz, resonance);
        const float linearS1 = ic1eq;
        const float linearS2 = ic2eq;

        // The JFET step must start from the same states as the linear one.
        ic1eq = s1;
        ic2eq = s2;
        const auto jfet = processTptJfet (input, cutoffHz, resonance, nonlinearity, singleStage);

        const float linearWeight = 1.0f - nonlinearity;
        // Mixing the states too makes the next sample start from the blended filter rather than
        // from either model alone.
        ic1eq = nonlinearity * ic1eq + linearWeight * linearS1;
        ic2eq = nonlinearity * ic2eq + linearWeight * linearS2;

        return { nonlinearity * jfet.highpass + linearWeight * linear.highpass,
                 nonlinearity * jfet.bandpass + linearWeight * linear.bandpass,
                 nonlinearity * jfet.lowpass + linearWeight * linear.lowpass };
    }

    /** The textbook trapezoidal SVF with a prewarped integrator gain. */
    SvfOutputs processTptLinear (float input, float cutoffHz, float resonance) noexcept
    {
        const float s1 = ic1eq;
        const float s2 = ic2eq;

        // Prewarped integrator gain tan(pi fc / rate); at 1000 Hz and 48 kHz about 0.0655.
        const float g = std::tan ((cutoffHz * 3.1415927f) * samplePeriod);
        // Damping is 1 / resonance, about 1.414 at 0.707; resonance at or below 0.001 is held near
        // 1000 instead of dividing by almost zero.
        const float k = resonance > 0.001f ? 1.0f / resonance : 999.99994f;

        // Solves the implicit trapezoidal equations for the high-pass first; band-pass and
        // low-pass follow from it.
        const float hp = (((input - s1 * k) - g * s1) - s2) / ((k * g + 1.0f) + g * g);
        const float bp = s1 + g * hp;
        ic1eq = g * hp + bp;
        const float lp = s2 + g * bp;
        ic2eq = g * bp + lp;

        return { hp, bp, lp };
    }

    /** The JFET model: the first integrator's state acts as the drain voltage and lowers the conductance. */
    SvfOutputs processTptJfet (float input, float cutoffHz, float resonance, float nonlinearity, bool singleStage) noexcept
    {
        const float nl = nonlinearity;
        const float s1 = ic1eq;
        const float s2 = ic2eq;

        // x is nl for one stage and 2 nl for two; the drain factor (1 + x) nl sets how strongly
        // the first state lowers the conductance, for example 1 at nl 0.5 in two stages.
        const float x = singleStage ? nl : nl + nl;
        const float drainFactor = (1.0f + x) * nl;

        // The lookup overwrites these for any numeric cutoff; a NaN cutoff matches no interval and
        // keeps the first row.
        float pinchOff = kJfetLut[0].pinchOffVoltage;
        float transconductance = kJfetLut[0].transconductance;
        lookUpJfetBias (cutoffHz, pinchOff, transconductance);

        // With zero drain voltage, gds = gm (vgs - Vp) = 2 pi fc C, so 1 / gds maps back to
        // exactly fc below. At 1000 Hz: Vp -1.5, gm 0.0004, vgs about -0.715. The clamp keeps vgs
        // between Vp and 0.
        float vgs = pinchOff + ((cutoffHz * kTwoPi) * kTimingCapacitance) / transconductance;
        vgs = std::fmin (std::fmax (vgs, pinchOff), 0.0f);
        const float vov = vgs - pinchOff;

        // Triode conductance gm vov (1 - vds / 2|vov|): a larger first state lowers it and with it
        // the cutoff; past vds = 2|vov| it turns negative.
        const float vds = drainFactor * std::abs (s1);
        const float d = std::abs (vov) > 0.001f ? 2.0f * std::abs (vov) : 0.002f;
        const float gds = (1.0f - vds / d) * (transconductance * vov);

        // Conductance at or below 1e-6, negative included, takes the maximum resistance.
        float resistance = gds > 1e-6f ? 1.0f / gds : kMaxResistance;
        resistance = std::fmin (resistance, kMaxResistance);

        const float omegaC = resistance > kMinResistance ? 1.0f / (resistance * kTimingCapacitance)
                                                         : kMinResistanceOmega;
        const float g = std::tan ((omegaC * samplePeriod) * 0.5f);
        // Damping 1 / resonance above 0.5, otherwise 2, so it never exceeds 2.
        const float kd = resonance > 0.5f ? 1.0f / resonance : 2.0f;

        float feedback = kd * s1;
        // Limit and curve both shrink as nl grows; at nl 1 the limit is 1.5 and shape 0.3.
        const float limit = 4.0f - 2.5f * nl;

        if (limit > 0.001f)
        {
            const float shape = 0.9f - 0.6f * nl;

            // The divisor is shape near zero and 1 at the limit, so the limit maps onto itself: at
            // nl 1, feedback 1.5 stays 1.5 and 0.3 becomes 0.3 / 0.44, about 0.68.
            if (shape > 0.0f)
                feedback = feedback / ((std::abs (feedback) / limit) * (1.0f - shape) + shape);

            feedback = std::fmin (std::fmax (feedback, -limit), limit);
        }

        // The shaped feedback takes the place of kd times s1 in the numerator; the denominator
        // keeps kd.
        const float hp = (((input - feedback) - g * s1) - s2) / ((kd * g + 1.0f) + g * g);
        const float bp = s1 + g * hp;
        ic1eq = g * hp + bp;
        const float lp = s2 + g * bp;
        ic2eq = g * bp + lp;

        return { hp, bp, lp };
    }

    double sampleRate = 48000.0;
    float samplePeriod = 1.0f / 48000.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

private:
    // Clamps the cutoff to 25 to 20000 Hz, then interpolates both values linearly within the
    // matching row interval; 750 Hz gives Vp -1.375 and gm 0.00035. Nothing is written when no
    // interval matches.
    static void lookUpJfetBias (float cutoffHz, float& pinchOff, float& transconductance) noexcept
    {
        float f = cutoffHz;

        if (f >= kJfetLut.back().cutoffHz)
            f = kJfetLut.back().cutoffHz;
        else if (f <= kJfetLut.front().cutoffHz)
            f = kJfetLut.front().cutoffHz;

        for (size_t i = 0; i + 1 < kJfetLut.size(); ++i)
        {
            const auto& lower = kJfetLut[i];
            const auto& upper = kJfetLut[i + 1];

            if (lower.cutoffHz <= f && f <= upper.cutoffHz)
            {
                const float t = (f - lower.cutoffHz) / (upper.cutoffHz - lower.cutoffHz);
                pinchOff = lower.pinchOffVoltage + (upper.pinchOffVoltage - lower.pinchOffVoltage) * t;
                transconductance = lower.transconductance + (upper.transconductance - lower.transconductance) * t;
                return;
            }
        }
    }
};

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
        // The time in samples is timeMs times rate / 1000: 960 at 20 ms and 48 kHz, giving a
        // coefficient of about 0.00104.
        coefficient = 1.0f - std::exp (-1.0f / (float) ((double) timeMs * newRate / 1000.0));
    }

    /** Non-positive targets have no logarithm and leave the state as it is. */
    float process (float target) noexcept
    {
        // A fixed fraction of the distance in log units, so 1000 to 2000 Hz and 2000 to 4000 Hz
        // glide at the same pace.
        if (target > 0.0f)
            logValue = logValue + (std::log (target) - logValue) * coefficient;

        return std::exp (logValue);
    }

    float logValue = 0.0f;
    float coefficient = 0.0f;
    double sampleRate = 48000.0;
    float timeMs = 20.0f;
};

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
        // Fills coefficients, ceiling and glide states for the default 48 kHz before setSampleRate
        // is called from outside.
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

        // rate times 0.02 is 20 ms in samples.
        paramCoefficient = parameterCoefficientFor (newRate);
        cutoffCeilingHz = cutoffCeilingFor (newRate);

        cutoffSmoother.reset (newRate, kParameterTimeMs, kDefaultCutoffHz);
        resonanceSmoother.reset (newRate, kParameterTimeMs, kDefaultResonance);
        modulatedCutoffSmoother.reset (newRate, kModulatedCutoffTimeMs, kDefaultCutoffHz);

        // The linear glides restart at zero: mix from pure low-pass, drive and output from 0 dB,
        // and the linear filter model.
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

        // Envelope times intensity shifts 10 octaves per unit and the LFO term 5; LFO 1 at
        // intensity 0.2 is one octave, 1000 Hz to 2000 Hz.
        float modulatedCutoff = std::pow (2.0f, (envIntensity * envValue) * 10.0f + (lfoValue * lfoIntensity) * 5.0f)
                                * smoothedCutoff;

        // Clamped to 20 Hz and the rate-dependent ceiling before the faster 5 ms glide.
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
        // With two stages each gets half the non-linearity.
        const float nlStage = twoStages ? 0.5f * nl : nl;

        // Drive sits 6 dB low for one stage or 3 dB for two and rises 7.5 dB at full
        // non-linearity, limited to plus or minus 24 dB; the output level takes the opposite 7.5
        // dB.
        const float driveLevelDb = limitToLevelRange (((twoStages ? -3.0f : -6.0f) + driveSmoothed) + 7.5f * nl);
        const float outputLevelDb = limitToLevelRange ((outputSmoothed + 6.0f) - 7.5f * nl);
        // Attenuates as q rises to 10: up to 3 dB with one stage, 6 dB with two; q 5 with one
        // stage gives -1.5 dB, about 0.841.
        const float resonanceCompensation =
            std::pow (10.0f, ((twoStages ? -6.0f : -3.0f) * std::fmin (q / 10.0f, 1.0f)) / 20.0f);
        // Headroom is 2.5 at nl 0 and 1 at nl 1; dividing before each clip and multiplying after
        // raises the clip level from 2 to 5 as the filter gets more linear.
        const float headroom = 1.0f + (1.0f - nl) * 1.5f;

        const float a = ((input * std::pow (10.0f, driveLevelDb / 20.0f)) * resonanceCompensation) / headroom;
        // x (15 + x^2) / (15 + 6 x^2) is the Pade approximation of tanh; it grows like x / 6, so
        // the clamp at 2 only acts past about x = 11.
        const float stageInput = clipToTwo (((15.0f + a * a) * a) / (a * a * 6.0f + 15.0f)) * headroom;

        float y;

        if (! twoStages)
        {
            y = blend (stage1.process (stageInput, fc, q, nlStage, true), m);
        }
        else
        {
            const float y1 = blend (stage1.process (stageInput, fc, q, nlStage, false), m);
            // The second stage filters the first stage's mix-blended output, so the mix shapes
            // both passes.
            y = blend (stage2.process (y1, fc, q, nlStage, false), m);
        }

        const float v = (std::pow (10.0f, outputLevelDb / 20.0f) * y) / headroom;
        const float clipped = clipToTwo ((v * (15.0f + v * v)) / (v * v * 6.0f + 15.0f));

        const float yj = headroom * clipped;
        const float halfYj = 0.5f * yj;
        const float halfYjSquared = halfYj * halfYj;
        // Soft limiter y / (1 + (y/2)^4)^(1/4), tending to plus or minus 2; y = 2 gives about
        // 1.68.
        return yj / std::sqrt (std::sqrt (1.0f + halfYjSquared * halfYjSquared));
    }

    double sampleRate = 48000.0;
    // 0 runs one stage; any other value runs both in series.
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
        // 20000 Hz or 0.49 of the rate, whichever is lower: 15680 Hz at 32 kHz, 20000 Hz at 48
        // kHz.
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

        // t runs from 0 to 1 over the upper half: m 0.75 gives half band-pass, half high-pass.
        const float t = (m - 0.5f) + (m - 0.5f);
        return (1.0f - t) * o.bandpass + t * o.highpass;
    }
};
} // namespace reference
