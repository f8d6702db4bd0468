#pragma once

#include "engine/dsp/FastTangent.h"
#include "engine/dsp/FloatLimits.h"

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

/** What a linear step needs besides its input and states. The damping follows the resonance, the gain the cutoff
    and the rate; a voice sets them when they change, once for both of its stages. */
struct LinearSvfCoefficients
{
    void setResonance (float resonance) noexcept { k = resonance > 0.001f ? 1.0f / resonance : 999.99994f; }

    /** After setResonance. */
    void setCutoff (float cutoffHz, float samplePeriod) noexcept
    {
        g = fastTangent ((cutoffHz * 3.1415927f) * samplePeriod);
        denominator = (k * g + 1.0f) + g * g;
    }

    float g = 0.0f; // prewarped integrator gain
    float k = 0.0f; // damping
    float denominator = 1.0f; // (k g + 1) + g^2
};

/** What a JFET step needs besides its input and states: the feedback shaping and the drain factor follow the
    resonance and the non-linearity, the gate bias (a table lookup) the cutoff. The signal enters through the drain
    voltage, so only the conductance is left for each step. */
struct JfetSvfCoefficients
{
    void setShape (float resonance, float stageNonlinearity, bool singleStage, float period) noexcept
    {
        const float nl = stageNonlinearity;
        nonlinearity = nl;
        samplePeriod = period;

        const float x = singleStage ? nl : nl + nl;
        drainFactor = (1.0f + x) * nl;
        damping = resonance > 0.5f ? 1.0f / resonance : 2.0f;
        feedbackLimit = 4.0f - 2.5f * nl;
        feedbackShape = 0.9f - 0.6f * nl;
    }

    void setCutoff (float cutoffHz) noexcept;

    float nonlinearity = 0.0f;
    float samplePeriod = 0.0f;
    float drainFactor = 0.0f; // Vds per unit of |s1|
    float damping = 2.0f;
    float feedbackLimit = 4.0f;
    float feedbackShape = 0.9f;
    float openConductance = 0.0f; // k Vov, the conductance with no drain voltage
    float drainLimit = 0.002f; // 2 |Vov|: the drain voltage at which the conductance reaches 0
    int tableSegment = 0; // where the last lookup landed; cutoffs mostly move within a segment
};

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

    /** The non-linearity at or above which the JFET model enters the blend, and above which it runs alone. */
    static constexpr float kLinearBelow = 0.01f;
    static constexpr float kJfetAbove = 0.99f;

    static bool usesLinearModel (float nonlinearity) noexcept { return ! (nonlinearity > kJfetAbove); }
    static bool usesJfetModel (float nonlinearity) noexcept { return ! (nonlinearity < kLinearBelow); }

    /** One step; the non-linearity picks the linear model, the JFET model or a blend of both. */
    SvfOutputs process (float input, float cutoffHz, float resonance, float nonlinearity, bool singleStage) noexcept
    {
        if (nonlinearity < kLinearBelow)
            return processTptLinear (input, cutoffHz, resonance);

        if (nonlinearity > kJfetAbove)
            return processTptJfet (input, cutoffHz, resonance, nonlinearity, singleStage);

        return processBlend (input,
                             linearCoefficients (cutoffHz, resonance, samplePeriod),
                             jfetCoefficients (cutoffHz, resonance, nonlinearity, singleStage, samplePeriod));
    }

    /** The textbook trapezoidal SVF with a prewarped integrator gain. */
    SvfOutputs processTptLinear (float input, float cutoffHz, float resonance) noexcept
    {
        return processLinear (input, linearCoefficients (cutoffHz, resonance, samplePeriod));
    }

    /** The JFET model: the first integrator's state acts as the drain voltage and lowers the conductance. */
    SvfOutputs processTptJfet (float input, float cutoffHz, float resonance, float nonlinearity, bool singleStage) noexcept
    {
        return processJfet (input, jfetCoefficients (cutoffHz, resonance, nonlinearity, singleStage, samplePeriod));
    }

    static LinearSvfCoefficients linearCoefficients (float cutoffHz, float resonance, float period) noexcept
    {
        LinearSvfCoefficients c;
        c.setResonance (resonance);
        c.setCutoff (cutoffHz, period);
        return c;
    }

    static JfetSvfCoefficients jfetCoefficients (float cutoffHz,
                                                 float resonance,
                                                 float nonlinearity,
                                                 bool singleStage,
                                                 float period) noexcept
    {
        JfetSvfCoefficients c;
        c.setShape (resonance, nonlinearity, singleStage, period);
        c.setCutoff (cutoffHz);
        return c;
    }

    SvfOutputs processLinear (float input, const LinearSvfCoefficients& c) noexcept
    {
        const float s1 = ic1eq;
        const float s2 = ic2eq;
        const float g = c.g;

        const float hp = (((input - s1 * c.k) - g * s1) - s2) / c.denominator;
        const float bp = s1 + g * hp;
        ic1eq = g * hp + bp;
        const float lp = s2 + g * bp;
        ic2eq = g * bp + lp;

        return { hp, bp, lp };
    }

    SvfOutputs processJfet (float input, const JfetSvfCoefficients& c) noexcept
    {
        const float s1 = ic1eq;
        const float s2 = ic2eq;

        const float vds = c.drainFactor * std::abs (s1);
        const float gds = (1.0f - vds / c.drainLimit) * c.openConductance;

        float resistance = gds > 1e-6f ? 1.0f / gds : kMaxResistance;
        resistance = atMost (resistance, kMaxResistance);

        const float omegaC = resistance > kMinResistance ? 1.0f / (resistance * kTimingCapacitance)
                                                         : kMinResistanceOmega;
        const float g = fastTangent ((omegaC * c.samplePeriod) * 0.5f);
        const float kd = c.damping;

        float feedback = kd * s1;
        const float limit = c.feedbackLimit;

        if (limit > 0.001f)
        {
            const float shape = c.feedbackShape;

            if (shape > 0.0f)
                feedback = feedback / ((std::abs (feedback) / limit) * (1.0f - shape) + shape);

            feedback = atMost (atLeast (feedback, -limit), limit);
        }

        const float hp = (((input - feedback) - g * s1) - s2) / ((kd * g + 1.0f) + g * g);
        const float bp = s1 + g * hp;
        ic1eq = g * hp + bp;
        const float lp = s2 + g * bp;
        ic2eq = g * bp + lp;

        return { hp, bp, lp };
    }

    /** Both models from the same states, outputs and new states weighted by the non-linearity. */
    SvfOutputs processBlend (float input, const LinearSvfCoefficients& linearCoefficients, const JfetSvfCoefficients& jfetCoefficients) noexcept
    {
        const float nonlinearity = jfetCoefficients.nonlinearity;
        const float s1 = ic1eq;
        const float s2 = ic2eq;
        const auto linear = processLinear (input, linearCoefficients);
        const float linearS1 = ic1eq;
        const float linearS2 = ic2eq;

        // The JFET step must start from the same states as the linear one.
        ic1eq = s1;
        ic2eq = s2;
        const auto jfet = processJfet (input, jfetCoefficients);

        const float linearWeight = 1.0f - nonlinearity;
        ic1eq = nonlinearity * ic1eq + linearWeight * linearS1;
        ic2eq = nonlinearity * ic2eq + linearWeight * linearS2;

        return { nonlinearity * jfet.highpass + linearWeight * linear.highpass,
                 nonlinearity * jfet.bandpass + linearWeight * linear.bandpass,
                 nonlinearity * jfet.lowpass + linearWeight * linear.lowpass };
    }

    double sampleRate = 48000.0;
    float samplePeriod = 1.0f / 48000.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

    /** The first segment of kJfetLut, from the low end, whose two cutoffs enclose f (a cutoff exactly on a row
        belongs to the lower segment); -1 when there is none (f is not a number). The segment of the previous
        lookup is tried first. */
    static int jfetTableSegment (float f, int previous) noexcept
    {
        const auto encloses = [f] (int i)
        {
            const float lower = kJfetLut[(size_t) i].cutoffHz;
            return (i == 0 ? lower <= f : lower < f) && f <= kJfetLut[(size_t) i + 1].cutoffHz;
        };

        if (previous >= 0 && previous + 1 < (int) kJfetLut.size() && encloses (previous))
            return previous;

        for (int i = 0; i + 1 < (int) kJfetLut.size(); ++i)
            if (kJfetLut[(size_t) i].cutoffHz <= f && f <= kJfetLut[(size_t) i + 1].cutoffHz)
                return i;

        return -1;
    }
};

inline void JfetSvfCoefficients::setCutoff (float cutoffHz) noexcept
{
    // The lookup clamps to the table's ends; the gate voltage takes the cutoff as it is.
    float f = cutoffHz;

    if (f >= kJfetLut.back().cutoffHz)
        f = kJfetLut.back().cutoffHz;
    else if (f <= kJfetLut.front().cutoffHz)
        f = kJfetLut.front().cutoffHz;

    float pinchOff = kJfetLut[0].pinchOffVoltage;
    float transconductance = kJfetLut[0].transconductance;
    const int segment = SvfStage::jfetTableSegment (f, tableSegment);

    if (segment >= 0)
    {
        tableSegment = segment;
        const auto& lower = kJfetLut[(size_t) segment];
        const auto& upper = kJfetLut[(size_t) segment + 1];
        const float t = (f - lower.cutoffHz) / (upper.cutoffHz - lower.cutoffHz);
        pinchOff = lower.pinchOffVoltage + (upper.pinchOffVoltage - lower.pinchOffVoltage) * t;
        transconductance = lower.transconductance + (upper.transconductance - lower.transconductance) * t;
    }

    float vgs = pinchOff + ((cutoffHz * SvfStage::kTwoPi) * SvfStage::kTimingCapacitance) / transconductance;
    vgs = atMost (atLeast (vgs, pinchOff), 0.0f);
    const float vov = vgs - pinchOff;

    drainLimit = std::abs (vov) > 0.001f ? 2.0f * std::abs (vov) : 0.002f;
    openConductance = transconductance * vov;
}
