// The engine's filter voice reuses what did not change since the previous sample, shares work between its two
// stages, and runs the two channels' voices side by side. These tests run it, alone and as a pair, next to the
// straightforward per-sample computation (reference/) on noise, sweeps and bursts, with parameters that jump and
// glide, LFO and envelope modulation, rate switches and resets, and compare every output sample and the states.

#include "engine/dsp/JfetSvfDsp.h"
#include "engine/dsp/JfetSvfDspPair.h"
#include "reference/ReferenceJfetSvfDsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Absolute bound on any single output sample; compare keeps the largest difference over every
// sub-sample of all three engine outputs, so one stray sample anywhere fails the case.
constexpr float kOutputTolerance = 1e-5f;

/** Deterministic uniform numbers (xorshift32). */
class Random
{
public:
    // The seed must be nonzero: xorshift maps a zero state to zero forever, so every draw would
    // return low.
    explicit Random (std::uint32_t seed)
        : state (seed) {}

    // Advances the 32-bit state by three shift-xors and divides it by 2^32 for a fraction below
    // one. After rounding to float that fraction can reach exactly 1.0f (state 2^32 - 1 does), so
    // the result may equal high.
    float uniform (float low, float high)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return low + (high - low) * (float) ((double) state / 4294967296.0);
    }

    // Draws uniformly in the log domain, so 20 to 20000 Hz gives each decade the same chance; low
    // must be positive for std::log.
    float logUniform (float low, float high) { return std::exp (uniform (std::log (low), std::log (high))); }

private:
    std::uint32_t state;
};

/** The eleven arguments of processSample, in its order. */
struct Arguments
{
    // settingsOf and the brace initialisation rely on this field order.
    float input, cutoffHz, resonance, mix, driveDb, outputDb, nonlinearity, lfoValue, envValue, lfoIntensity, envIntensity;
};

enum class Signal
{
    noise,
    sweep, // a sine from 20 Hz to 20 kHz, exponentially
    burstThenSilence,
    impulses
};

enum class ParameterMotion
{
    steady, // the case's settings throughout
    automated, // every setting jumps to a new random value in its range every 5 ms of host time
    edges // settings jump between the ends of their ranges and the model thresholds
};

enum class Event
{
    none,
    rateSwitch, // updateSampleRate to another oversampling factor a third of the way in, and back at two thirds
    reset, // setSampleRate half way through
    resetRight, // setSampleRate half way through on the right channel only, so the two voices part for a while
    slopeToggle // the slope flips every 10 ms
};

// One table row. Its name doubles as the gtest parameter name through operator<< and
// PrintToStringParamName, so it must be unique and made only of letters and digits.
struct MatchCase
{
    const char* name;
    double hostRate;
    // Oversampling factor; the voices run at hostRate x factor. The per-host-sample buffers in
    // runSideBySide hold four entries, so it may not exceed 4.
    int factor;
    // 0 or 1, flipped as 1 - slope by the slopeToggle event.
    int slope;
    Signal signal;
    float amplitude;
    ParameterMotion motion;
    Arguments settings; // input, lfoValue and envValue are ignored
    bool modulated; // LFO and envelope values move; their intensities come from the settings
    Event event = Event::none;
};

std::ostream& operator<< (std::ostream& os, const MatchCase& c)
{
    return os << c.name;
}

// n counts sub-samples at the given voice rate, so n / rate is elapsed time whatever the factor.
// Noise and burst draw from random on every call that yields noise, which keeps a channel's
// sequence fixed.
float signalAt (const MatchCase& c, int n, double rate, Random& random)
{
    switch (c.signal)
    {
        case Signal::sweep:
        {
            const double seconds = n / rate;
            const double duration = 0.25;
            // k = ln(1000) / 0.25, so the instantaneous frequency 20 e^(kt) reaches 20 kHz at 0.25
            // s; at 0.125 s it is 20 x sqrt(1000), about 632 Hz.
            const double k = std::log (1000.0) / duration;
            // Phase is the integral of 2 pi x 20 e^(kt), which avoids the jumps that sin(2 pi f(t)
            // t) would give.
            const double phase = 2.0 * kPi * 20.0 * (std::exp (k * seconds) - 1.0) / k;
            return (float) (c.amplitude * std::sin (phase));
        }
        case Signal::burstThenSilence:
            // Noise for the first 50 ms, then zeros; random is consumed only during the burst.
            return n < (int) (0.05 * rate) ? random.uniform (-c.amplitude, c.amplitude) : 0.0f;
        case Signal::impulses:
            // One impulse of height amplitude every 10 ms of voice time, e.g. every 480 samples at
            // 48 kHz.
            return n % (int) (0.01 * rate) == 0 ? c.amplitude : 0.0f;
        case Signal::noise:
        default:
            return random.uniform (-c.amplitude, c.amplitude);
    }
}

// Each setting spans its whole range; cutoff and resonance are log-distributed. input, lfoValue
// and envValue stay zero and go unused.
Arguments randomSettings (Random& random)
{
    Arguments a {};
    a.cutoffHz = random.logUniform (20.0f, 20000.0f);
    a.resonance = random.logUniform (0.1f, 10.0f);
    a.mix = random.uniform (0.0f, 1.0f);
    a.driveDb = random.uniform (-20.0f, 20.0f);
    a.outputDb = random.uniform (-20.0f, 20.0f);
    a.nonlinearity = random.uniform (0.0f, 1.0f);
    a.lfoIntensity = random.uniform (-1.0f, 1.0f);
    a.envIntensity = random.uniform (-1.0f, 1.0f);
    return a;
}

// Picks only range ends and values straddling 0.01 and 0.99 in nonlinearity, plus cutoffs just
// above 20 Hz, so settings jump between extremes every 5 ms.
Arguments edgeSettings (Random& random)
{
    // Index is floor(uniform(0, size)), clamped to size - 1 because uniform can return its upper
    // end exactly.
    const auto pick = [&random] (std::initializer_list<float> values)
    { return *(values.begin() + std::min ((int) random.uniform (0.0f, (float) values.size()), (int) values.size() - 1)); };

    Arguments a {};
    a.cutoffHz = pick ({ 20.0f, 22.0f, 25.0f, 100.0f, 14000.0f, 20000.0f });
    a.resonance = pick ({ 0.1f, 0.5f, 0.707f, 10.0f });
    a.mix = pick ({ 0.0f, 0.5f, 1.0f });
    a.driveDb = pick ({ -20.0f, 0.0f, 20.0f });
    a.outputDb = pick ({ -20.0f, 0.0f, 20.0f });
    a.nonlinearity = pick ({ 0.0f, 0.0099f, 0.01f, 0.99f, 0.9901f, 1.0f });
    a.lfoIntensity = pick ({ -1.0f, 0.0f, 1.0f });
    a.envIntensity = pick ({ -1.0f, 0.0f, 1.0f });
    return a;
}

struct Mismatch
{
    float largestOutputDifference = 0.0f;
    // Stays -1 when every difference is exactly zero, since only a strictly larger difference
    // replaces it.
    int worstSample = -1;
    float largestStateDifference = 0.0f;
    // Cleared by any non-finite engine output; the reference outputs are not checked.
    bool finite = true;
};

// Largest relative difference over both stages' integrator states, the three log-domain smoothers
// and the four linearly smoothed parameters. Dividing by max(1, |reference|) makes it absolute
// below magnitude 1 and relative above.
float stateDifference (const JfetSvfDsp& fast, const reference::JfetSvfDsp& ref)
{
    const auto relative = [] (float a, float b)
    { return std::abs (a - b) / std::max (1.0f, std::abs (b)); };

    return std::max ({ relative (fast.stage1.ic1eq, ref.stage1.ic1eq),
                       relative (fast.stage1.ic2eq, ref.stage1.ic2eq),
                       relative (fast.stage2.ic1eq, ref.stage2.ic1eq),
                       relative (fast.stage2.ic2eq, ref.stage2.ic2eq),
                       relative (fast.cutoffSmoother.logValue, ref.cutoffSmoother.logValue),
                       relative (fast.resonanceSmoother.logValue, ref.resonanceSmoother.logValue),
                       relative (fast.modulatedCutoffSmoother.logValue, ref.modulatedCutoffSmoother.logValue),
                       relative (fast.mixSmoothed, ref.mixSmoothed),
                       relative (fast.driveSmoothed, ref.driveSmoothed),
                       relative (fast.outputSmoothed, ref.outputSmoothed),
                       relative (fast.nonlinearitySmoothed, ref.nonlinearitySmoothed) });
}

/** The engine's voice on its own, the engine's pair of voices and two reference voices, side by side. */
struct Voices
{
    // single runs through its own processSamples, left and right through JfetSvfDspPair together;
    // each reference voice is stepped one sample at a time.
    JfetSvfDsp single, left, right;
    reference::JfetSvfDsp referenceLeft, referenceRight;

    // Applies one setup or event to every left-channel voice so all three stay in step. The
    // actions are generic lambdas because they must compile for both voice types.
    template <typename Action>
    void forLeft (Action&& action)
    {
        action (single);
        action (left);
        action (referenceLeft);
    }

    // The right channel has only the pair's right voice and its reference.
    template <typename Action>
    void forRight (Action&& action)
    {
        action (right);
        action (referenceRight);
    }
};

void compare (Mismatch& mismatch, float fast, float reference, int subSample)
{
    if (! std::isfinite (fast))
        mismatch.finite = false;

    const float difference = std::abs (fast - reference);

    // Written as a negated <= so that a NaN difference is also recorded; the NaN then fails the
    // EXPECT_LE in the test.
    if (! (difference <= mismatch.largestOutputDifference))
    {
        mismatch.largestOutputDifference = difference;
        mismatch.worstSample = subSample;
    }
}

/** A quarter of a second of host time. The left channel runs through the engine's voice alone and through the
    pair, the right channel (other noise, its own envelope) through the pair; each is compared with a reference
    voice fed the same arguments one sample at a time. */
Mismatch runSideBySide (const MatchCase& c)
{
    const auto rateFor = [&c] (int factor)
    { return c.hostRate * factor; };

    Voices voices;
    const auto prepare = [&] (auto& voice)
    {
        voice.setSampleRate (rateFor (c.factor));
        voice.slope = c.slope;
    };
    voices.forLeft (prepare);
    voices.forRight (prepare);

    Random leftSignal (0x2545F491u), rightSignal (0x68E31DA4u);
    Random parameterRandom (0x9E3779B9u);
    Random leftModulation (0x1B873593u), rightModulation (0xCC9E2D51u);

    // A quarter second of host samples, e.g. 12000 at 48 kHz, matching the sweep's duration.
    const int hostSamples = (int) (0.25 * c.hostRate);
    // Settings and envelope targets change every 5 ms; max keeps the step at least one host
    // sample.
    const int hostSamplesPerChange = std::max (1, (int) (0.005 * c.hostRate));
    const int hostSamplesPerSlopeFlip = (int) (0.01 * c.hostRate);

    // Working copy that the automated and edges motions overwrite; the case row stays untouched.
    Arguments settings = c.settings;
    // The current oversampling factor, changed only by the rateSwitch event.
    int factor = c.factor;
    float lfoPhase = 0.0f;
    // Index 0 is the left channel, 1 the right.
    float envTargets[2] {}, envs[2] {};
    int subSample = 0;
    Mismatch mismatch;

    for (int n = 0; n < hostSamples; ++n)
    {
        // n > 0 keeps the case's own settings for the first 5 ms.
        if (n > 0 && n % hostSamplesPerChange == 0)
        {
            if (c.motion == ParameterMotion::automated)
                settings = randomSettings (parameterRandom);
            else if (c.motion == ParameterMotion::edges)
                settings = edgeSettings (parameterRandom);
        }

        // The events form an else-if chain, so at most one fires per host sample.
        if (c.event == Event::rateSwitch && (n == hostSamples / 3 || n == 2 * hostSamples / 3))
        {
            // Goes to 4 from 1 or 2, or to 1 from 4, and back to the case's factor on the second
            // call; e.g. a factor of 4 runs 4x, 1x, 4x.
            factor = factor == c.factor ? (c.factor == 4 ? 1 : 4) : c.factor;
            const auto update = [&] (auto& voice)
            { voice.updateSampleRate (rateFor (factor)); };
            voices.forLeft (update);
            voices.forRight (update);
        }
        else if ((c.event == Event::reset || c.event == Event::resetRight) && n == hostSamples / 2)
        {
            const auto reset = [&] (auto& voice)
            { voice.setSampleRate (rateFor (factor)); };
            // The right channel resets first; for resetRight only it does, so the pair's two
            // voices carry different states from here on.
            voices.forRight (reset);

            if (c.event == Event::reset)
                voices.forLeft (reset);
        }
        else if (c.event == Event::slopeToggle && n > 0 && n % hostSamplesPerSlopeFlip == 0)
        {
            const auto toggle = [] (auto& voice)
            { voice.slope = 1 - voice.slope; };
            voices.forLeft (toggle);
            voices.forRight (toggle);
        }

        // One LFO and envelope value per host-rate sample, held for its sub-samples, as the processor does. Both
        // channels share the LFO; each has its own envelope.
        if (c.modulated)
        {
            // A 3 Hz LFO advanced once per host sample and wrapped into [0, 1).
            lfoPhase = std::fmod (lfoPhase + 3.0f / (float) c.hostRate, 1.0f);

            if (n % hostSamplesPerChange == 0)
            {
                // Each channel gets a new random envelope target every 5 ms, from its own
                // generator.
                envTargets[0] = leftModulation.uniform (0.0f, 1.0f);
                envTargets[1] = rightModulation.uniform (0.0f, 1.0f);
            }

            // One-pole approach moving 1 % of the remaining distance per host sample.
            for (int channel = 0; channel < 2; ++channel)
                envs[channel] += (envTargets[channel] - envs[channel]) * 0.01f;
        }

        // Triangle from the phase: phase 0 gives -1, 0.25 gives 0 and 0.5 gives +1.
        const float lfo = c.modulated ? 1.0f - 4.0f * std::abs (lfoPhase - 0.5f) : 0.0f;
        // Brace-initialised in the declaration order of JfetSvfDsp::Parameters; the same settings
        // go to the reference as separate arguments.
        const JfetSvfDsp::Parameters parameters { settings.cutoffHz, settings.resonance, settings.mix, settings.driveDb, settings.outputDb, settings.nonlinearity, settings.lfoIntensity, settings.envIntensity };

        // The engine's voices take the sub-samples of a host-rate sample in one call, as the processor passes them.
        float leftInputs[4] {}, rightInputs[4] {}, single[4] {}, left[4] {}, right[4] {};

        for (int k = 0; k < factor; ++k)
        {
            // One draw feeds all three left voices. single and left are processed in place and
            // overwritten with outputs, so leftInputs keeps the input for the reference.
            single[k] = left[k] = leftInputs[k] = signalAt (c, subSample + k, rateFor (factor), leftSignal);
            // The right channel draws from its own generator and is scaled by 0.8, so it differs
            // from the left.
            right[k] = rightInputs[k] = 0.8f * signalAt (c, subSample + k, rateFor (factor), rightSignal);
        }

        voices.single.processSamples (single, factor, parameters, lfo, envs[0]);
        // Both channels share the LFO; each takes its own envelope.
        JfetSvfDspPair::processSamples (voices.left, voices.right, left, right, factor, parameters, lfo, envs[0], lfo, envs[1]);

        // subSample runs across host samples, so signalAt continues its signal and worstSample
        // names a global sub-sample.
        for (int k = 0; k < factor; ++k, ++subSample)
        {
            // The reference gets the same held lfo and env on every sub-sample of this host
            // sample.
            const auto referenceOutput = [&] (reference::JfetSvfDsp& voice, float input, float env)
            {
                return voice.processSample (input, settings.cutoffHz, settings.resonance, settings.mix, settings.driveDb, settings.outputDb, settings.nonlinearity, lfo, env, settings.lfoIntensity, settings.envIntensity);
            };

            // referenceLeft is checked against both the lone engine voice and the pair's left
            // voice.
            const float referenceLeft = referenceOutput (voices.referenceLeft, leftInputs[k], envs[0]);
            const float referenceRight = referenceOutput (voices.referenceRight, rightInputs[k], envs[1]);

            compare (mismatch, single[k], referenceLeft, subSample);
            compare (mismatch, left[k], referenceLeft, subSample);
            compare (mismatch, right[k], referenceRight, subSample);
        }

        // States are compared once per host sample, after all its sub-samples, when the engine and
        // the reference have done the same steps.
        mismatch.largestStateDifference = std::max ({ mismatch.largestStateDifference,
                                                      stateDifference (voices.single, voices.referenceLeft),
                                                      stateDifference (voices.left, voices.referenceLeft),
                                                      stateDifference (voices.right, voices.referenceRight) });
    }

    return mismatch;
}

// input, lfoValue and envValue are set to zero because runSideBySide supplies them.
Arguments settingsOf (float cutoffHz, float resonance, float mix, float driveDb, float outputDb, float nonlinearity, float lfoIntensity = 0.0f, float envIntensity = 0.0f)
{
    return { 0.0f, cutoffHz, resonance, mix, driveDb, outputDb, nonlinearity, 0.0f, 0.0f, lfoIntensity, envIntensity };
}

// 1 kHz, resonance 0.707, mix 0, 0 dB drive and output, nonlinearity 0 and no modulation
// intensity.
const Arguments defaults = settingsOf (1000.0f, 0.707f, 0.0f, 0.0f, 0.0f, 0.0f);
} // namespace

class FastVoiceMatchesReference : public testing::TestWithParam<MatchCase>
{
};

TEST_P (FastVoiceMatchesReference, SampleForSample)
{
    const auto mismatch = runSideBySide (GetParam());

    EXPECT_TRUE (mismatch.finite);
    EXPECT_LE (mismatch.largestOutputDifference, kOutputTolerance) << "worst at sub-sample " << mismatch.worstSample;
    // States get a looser relative bound than outputs, since they run through the whole run's
    // feedback.
    EXPECT_LE (mismatch.largestStateDifference, 1e-4f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Table, FastVoiceMatchesReference, testing::Values (
    MatchCase { "Defaults1x12dB",            48000.0, 1, 0, Signal::noise, 0.25f, ParameterMotion::steady, defaults, false },
    MatchCase { "Defaults4x24dB",            48000.0, 4, 1, Signal::noise, 0.25f, ParameterMotion::steady, defaults, false },
    MatchCase { "Target4x24dBHalfNonLinLfo", 48000.0, 4, 1, Signal::noise, 0.25f, ParameterMotion::steady, settingsOf (1000.0f, 0.707f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f), true },
    MatchCase { "Blend2x12dBResonant",       48000.0, 2, 0, Signal::noise, 0.5f, ParameterMotion::steady, settingsOf (2500.0f, 4.0f, 0.3f, 6.0f, -3.0f, 0.5f), false },
    MatchCase { "JfetAlone1x12dBLoud",       44100.0, 1, 0, Signal::noise, 2.0f, ParameterMotion::steady, settingsOf (500.0f, 2.0f, 0.75f, 12.0f, 0.0f, 1.0f), false },
    MatchCase { "Jfet4x24dBModulated",       44100.0, 4, 1, Signal::noise, 1.0f, ParameterMotion::steady, settingsOf (300.0f, 8.0f, 0.5f, 20.0f, -20.0f, 1.0f, 1.0f, 1.0f), true },
    MatchCase { "SweepLinear4x12dB",         48000.0, 4, 0, Signal::sweep, 0.5f, ParameterMotion::steady, settingsOf (5000.0f, 10.0f, 1.0f, 0.0f, 0.0f, 0.0f), false },
    MatchCase { "SweepBlend1x24dB",          48000.0, 1, 1, Signal::sweep, 0.9f, ParameterMotion::steady, settingsOf (12000.0f, 10.0f, 0.5f, 10.0f, 10.0f, 0.7f), false },
    MatchCase { "SweepJfet2x24dBModulated",  96000.0, 2, 1, Signal::sweep, 1.0f, ParameterMotion::steady, settingsOf (800.0f, 0.3f, 0.2f, 0.0f, 0.0f, 1.0f, -1.0f, 0.6f), true },
    MatchCase { "Automated1x12dB",           48000.0, 1, 0, Signal::noise, 0.5f, ParameterMotion::automated, defaults, true },
    MatchCase { "Automated2x24dB",           48000.0, 2, 1, Signal::noise, 0.5f, ParameterMotion::automated, defaults, true },
    MatchCase { "Automated4x24dB",           44100.0, 4, 1, Signal::sweep, 1.0f, ParameterMotion::automated, defaults, true },
    MatchCase { "Automated4x12dBLoud",       48000.0, 4, 0, Signal::noise, 4.0f, ParameterMotion::automated, defaults, true },
    MatchCase { "Edges1x12dB",               48000.0, 1, 0, Signal::noise, 1.0f, ParameterMotion::edges, defaults, true },
    MatchCase { "Edges4x24dB",               48000.0, 4, 1, Signal::noise, 1.0f, ParameterMotion::edges, defaults, true },
    MatchCase { "EdgesAt22kHz",              22050.0, 1, 1, Signal::noise, 1.0f, ParameterMotion::edges, defaults, true },
    MatchCase { "EdgesAt768kHz",             192000.0, 4, 0, Signal::noise, 1.0f, ParameterMotion::edges, defaults, true },
    MatchCase { "TopCutoffAt22kHz",          22050.0, 1, 0, Signal::noise, 0.5f, ParameterMotion::steady, settingsOf (20000.0f, 10.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f), true },
    MatchCase { "BottomCutoffJfet",          48000.0, 2, 1, Signal::noise, 1.0f, ParameterMotion::steady, settingsOf (20.0f, 0.1f, 0.0f, 20.0f, 20.0f, 1.0f, -1.0f, -1.0f), true },
    MatchCase { "BurstThenSilence",          48000.0, 4, 1, Signal::burstThenSilence, 4.0f, ParameterMotion::steady, settingsOf (1000.0f, 10.0f, 0.0f, 20.0f, 0.0f, 0.5f, 0.5f), true },
    MatchCase { "Impulses",                  48000.0, 2, 0, Signal::impulses, 1.0f, ParameterMotion::steady, settingsOf (3000.0f, 10.0f, 0.5f, 0.0f, 0.0f, 0.99f), false },
    MatchCase { "RateSwitches",              48000.0, 4, 1, Signal::noise, 0.5f, ParameterMotion::automated, defaults, true, Event::rateSwitch },
    MatchCase { "RateSwitchesFrom1x",        44100.0, 1, 0, Signal::sweep, 0.5f, ParameterMotion::steady, settingsOf (15000.0f, 5.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f), true, Event::rateSwitch },
    MatchCase { "ResetMidway",               48000.0, 2, 1, Signal::noise, 0.5f, ParameterMotion::automated, defaults, true, Event::reset },
    MatchCase { "ResetOneChannel",           48000.0, 4, 1, Signal::noise, 0.5f, ParameterMotion::steady, settingsOf (2000.0f, 3.0f, 0.4f, 6.0f, 0.0f, 0.6f, 0.5f), true, Event::resetRight },
    MatchCase { "SlopeToggles",              48000.0, 4, 0, Signal::noise, 0.5f, ParameterMotion::automated, defaults, true, Event::slopeToggle }),
    testing::PrintToStringParamName());
// clang-format on

//==============================================================================
struct StepCase
{
    // Parameter instances differ only in nonlinearity and in the stage mode passed to process.
    const char* name;
    float nonlinearity;
    bool singleStage;
};

std::ostream& operator<< (std::ostream& os, const StepCase& c)
{
    return os << c.name;
}

class FastStageMatchesReference : public testing::TestWithParam<StepCase>
{
};

// Single steps from random states, inputs, cutoffs, resonances and rates: the stage on its own, as its tests use it.
TEST_P (FastStageMatchesReference, OneStepFromAnyState)
{
    const auto& c = GetParam();
    // The fixed seed gives every parameter instance the same 20000 draws.
    Random random (0x85EBCA6Bu);
    float largestDifference = 0.0f;

    for (int i = 0; i < 20000; ++i)
    {
        const double rate = random.logUniform (22050.0f, 768000.0f);
        // The cap keeps every cutoff below half the drawn rate; the lowest rate, 22050 Hz, limits
        // it to 10804.5 Hz.
        const float cutoffHz = std::min (random.logUniform (20.0f, 20000.0f), (float) (0.49 * rate));
        const float resonance = random.logUniform (0.1f, 10.0f);
        // States up to ±10 and inputs up to ±5 reach well beyond what steady runs usually produce.
        const float s1 = random.uniform (-10.0f, 10.0f);
        const float s2 = random.uniform (-10.0f, 10.0f);
        const float input = random.uniform (-5.0f, 5.0f);

        // A fresh pair of stages per iteration, with both integrators then overwritten, makes each
        // iteration one step from a chosen state.
        SvfStage fast;
        reference::SvfStage ref;
        fast.setSampleRate (rate);
        ref.setSampleRate (rate);
        fast.ic1eq = ref.ic1eq = s1;
        fast.ic2eq = ref.ic2eq = s2;

        const auto a = fast.process (input, cutoffHz, resonance, c.nonlinearity, c.singleStage);
        const auto b = ref.process (input, cutoffHz, resonance, c.nonlinearity, c.singleStage);

        // Same absolute-below-one, relative-above measure as stateDifference, applied to all three
        // outputs and both updated states.
        const auto relative = [] (float x, float y)
        { return std::abs (x - y) / std::max (1.0f, std::abs (y)); };
        largestDifference = std::max ({ largestDifference,
                                        relative (a.highpass, b.highpass),
                                        relative (a.bandpass, b.bandpass),
                                        relative (a.lowpass, b.lowpass),
                                        relative (fast.ic1eq, ref.ic1eq),
                                        relative (fast.ic2eq, ref.ic2eq) });
    }

    EXPECT_LE (largestDifference, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          FastStageMatchesReference,
                          testing::Values (StepCase { "Linear", 0.0f, true },
                                           StepCase { "Blend", 0.5f, true },
                                           StepCase { "BlendOfTwoStages", 0.25f, false },
                                           StepCase { "Jfet", 1.0f, true },
                                           StepCase { "JfetOfTwoStages", 1.0f, false }),
                          testing::PrintToStringParamName());
