#pragma once

#include <array>
#include <cmath>

struct SvfOutputs
{
    float highpass = 0.0f;
    float bandpass = 0.0f;
    float lowpass = 0.0f;
};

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
    static constexpr float kTimingCapacitance = 5e-8f;
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kMaxResistance = 1e6f;
    static constexpr float kMinResistance = 100.0f;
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

        const float g = std::tan ((cutoffHz * 3.1415927f) * samplePeriod);
        const float k = resonance > 0.001f ? 1.0f / resonance : 999.99994f;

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

        const float x = singleStage ? nl : nl + nl;
        const float drainFactor = (1.0f + x) * nl;

        float pinchOff = kJfetLut[0].pinchOffVoltage;
        float transconductance = kJfetLut[0].transconductance;
        lookUpJfetBias (cutoffHz, pinchOff, transconductance);

        float vgs = pinchOff + ((cutoffHz * kTwoPi) * kTimingCapacitance) / transconductance;
        vgs = std::fmin (std::fmax (vgs, pinchOff), 0.0f);
        const float vov = vgs - pinchOff;

        const float vds = drainFactor * std::abs (s1);
        const float d = std::abs (vov) > 0.001f ? 2.0f * std::abs (vov) : 0.002f;
        const float gds = (1.0f - vds / d) * (transconductance * vov);

        float resistance = gds > 1e-6f ? 1.0f / gds : kMaxResistance;
        resistance = std::fmin (resistance, kMaxResistance);

        const float omegaC = resistance > kMinResistance ? 1.0f / (resistance * kTimingCapacitance)
                                                         : kMinResistanceOmega;
        const float g = std::tan ((omegaC * samplePeriod) * 0.5f);
        const float kd = resonance > 0.5f ? 1.0f / resonance : 2.0f;

        float feedback = kd * s1;
        const float limit = 4.0f - 2.5f * nl;

        if (limit > 0.001f)
        {
            const float shape = 0.9f - 0.6f * nl;

            if (shape > 0.0f)
                feedback = feedback / ((std::abs (feedback) / limit) * (1.0f - shape) + shape);

            feedback = std::fmin (std::fmax (feedback, -limit), limit);
        }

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
