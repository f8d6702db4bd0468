/*
 * Checks the engine voice against closed-form expectations rather than the reference.
 * measureSineGainDb gets a small sine's level by correlating one settled second of output with a
 * sine and a cosine, and expectedGainDb predicts it from the analogue prototype, the blend, the
 * slope and fixed gain levels. The modulated-cutoff test inverts that prediction by bisection to
 * turn a measured level into an effective cutoff. Other tests drive extreme settings and a rate
 * drop to check that outputs and integrator states stay bounded, read the smoother fields to check
 * glide times, and check what updateSampleRate keeps and setSampleRate clears.
 */
#include "engine/dsp/JfetSvfDsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <ostream>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Defaults: a 48 kHz voice at 12 dB/oct (slope 0), 1 kHz, resonance 0.707, low-pass end of the
// blend, no level changes and no modulation; each test changes only what it varies.
struct VoiceSettings
{
    double rate = 48000.0;
    int slope = 0;
    float cutoffHz = 1000.0f;
    float resonance = 0.707f;
    float mix = 0.0f;
    float driveDb = 0.0f;
    float outputDb = 0.0f;
    float nonlinearity = 0.0f;
    float lfoValue = 0.0f;
    float envValue = 0.0f;
    float lfoIntensity = 0.0f;
    float envIntensity = 0.0f;
};

// Sets the rate before the slope and returns the prepared voice by value.
JfetSvfDsp makeVoice (const VoiceSettings& s)
{
    JfetSvfDsp voice;
    voice.setSampleRate (s.rate);
    voice.slope = s.slope;
    return voice;
}

float largestState (const JfetSvfDsp& voice)
{
    float largest = 0.0f;

    for (const float state : { voice.stage1.ic1eq, voice.stage1.ic2eq, voice.stage2.ic1eq, voice.stage2.ic2eq })
        largest = std::isfinite (state) ? std::fmax (largest, std::abs (state)) : INFINITY;

    return largest;
}

// The stages see at most +-5 and gain at most about 10 each at resonance 10, so stable states stay within a few
// hundred; a stage run above Nyquist grows without bound.
bool statesAreBounded (const JfetSvfDsp& voice)
{
    return largestState (voice) < 1e4f;
}

float processOne (JfetSvfDsp& voice, const VoiceSettings& s, float input)
{
    // Forwards the settings in processSample's argument order.
    return voice.processSample (input,
                                s.cutoffHz,
                                s.resonance,
                                s.mix,
                                s.driveDb,
                                s.outputDb,
                                s.nonlinearity,
                                s.lfoValue,
                                s.envValue,
                                s.lfoIntensity,
                                s.envIntensity);
}

double toDb (double gain)
{
    // A gain of zero gives -infinity; a negative gain gives NaN.
    return 20.0 * std::log10 (gain);
}

/** Level in dB of a small sine at an integral frequency, after half a second of settling, over one second. */
double measureSineGainDb (const VoiceSettings& s, int frequencyHz, double amplitude = 0.01)
{
    auto voice = makeVoice (s);
    // Rate is taken as an integer sample count per second, so an integral frequency repeats
    // exactly once per second.
    const auto rate = (std::int64_t) s.rate;
    const auto sineAt = [&] (std::int64_t n)
    { return std::sin (2.0 * kPi * (double) ((frequencyHz * n) % rate) / (double) rate); };

    // Half a second of settling lets the filter transients and the parameter glides die out before
    // measuring.
    for (std::int64_t n = 0; n < rate / 2; ++n)
        processOne (voice, s, (float) (amplitude * sineAt (n)));

    double inPhase = 0.0, quadrature = 0.0;

    // Exactly one second is a whole number of cycles, so the two sums form a single-bin DFT with
    // no leakage from other frequencies.
    for (std::int64_t n = rate / 2; n < rate / 2 + rate; ++n)
    {
        const double y = processOne (voice, s, (float) (amplitude * sineAt (n)));
        const double phase = 2.0 * kPi * (double) ((frequencyHz * n) % rate) / (double) rate;
        inPhase += y * std::sin (phase);
        quadrature += y * std::cos (phase);
    }

    // For y = A sin(phase), inPhase sums to A x rate / 2 and quadrature to zero, so this gives
    // back A.
    const double outputAmplitude = 2.0 * std::hypot (inPhase, quadrature) / (double) rate;
    return toDb (outputAmplitude / amplitude);
}

/** Small-signal response of the voice, from the analogue prototype at the prewarped frequency (the trapezoidal
    SVF maps it exactly), the blend, and the fixed drive, output and resonance-compensation levels. */
double expectedGainDb (const VoiceSettings& s, double cutoffHz, double frequencyHz)
{
    using Complex = std::complex<double>;
    // Frequency over cutoff after prewarping both with tan(pi f / rate); w is 1 at the cutoff.
    const double w = std::tan (kPi * frequencyHz / s.rate) / std::tan (kPi * cutoffHz / s.rate);
    const double damping = 1.0 / s.resonance;
    // 1 - w^2 + j w / Q. At the cutoff the low-pass gain is 1 / (j / Q), magnitude Q: 0.707 gives
    // about -3 dB.
    const Complex denominator (1.0 - w * w, damping * w);
    const Complex lowpass = 1.0 / denominator;
    const Complex bandpass = Complex (0.0, w) / denominator;
    const Complex highpass = -w * w / denominator;

    const double m = s.mix;
    // Crossfades low to band pass over mix 0 to 0.5 and band to high pass over 0.5 to 1; mix 0.25
    // gives half low pass and half band pass.
    const Complex blended = m < 0.5 ? (1.0 - 2.0 * m) * lowpass + 2.0 * m * bandpass
                                    : (2.0 - 2.0 * m) * bandpass + (2.0 * m - 1.0) * highpass;

    const bool twoStages = s.slope != 0;
    // The 24 dB/oct slope runs two identical stages, so its response in dB doubles.
    const double filterDb = toDb (std::abs (blended)) * (twoStages ? 2.0 : 1.0);
    const double driveDb = twoStages ? -3.0 : -6.0;
    const double outputDb = 6.0;
    // Scales with resonance / 10 up to resonance 10; at 0.707 the 12 dB/oct term is -3 x 0.0707 =
    // -0.2121 dB.
    const double compensationDb = (twoStages ? -6.0 : -3.0) * std::min (s.resonance / 10.0, 1.0);
    return filterDb + driveDb + outputDb + compensationDb;
}
} // namespace

//==============================================================================
struct LowFrequencyCase
{
    int slope;
    double expectedDb;
};

std::ostream& operator<< (std::ostream& os, const LowFrequencyCase& c)
{
    return os << (c.slope == 0 ? 12 : 24) << " dB/oct";
}

class JfetSvfDspLowFrequencyGain : public testing::TestWithParam<LowFrequencyCase>
{
};

TEST_P (JfetSvfDspLowFrequencyGain, IsSetByTheDriveOutputAndCompensationLevels)
{
    VoiceSettings s;
    s.slope = GetParam().slope;
    // At 50 Hz w is about 0.05, where the low-pass gain lies within about 0.0001 dB of unity, so
    // the measured level is just the fixed levels. The 0.001 amplitude keeps the signal small.
    EXPECT_NEAR (measureSineGainDb (s, 50, 0.001), GetParam().expectedDb, 0.005);
}

// 12 dB/oct: -6 dB drive + 6 dB output - 3 * 0.0707 dB compensation; 24 dB/oct: -3 + 6 - 6 * 0.0707 dB.
INSTANTIATE_TEST_SUITE_P (Table,
                          JfetSvfDspLowFrequencyGain,
                          testing::Values (LowFrequencyCase { 0, -0.2121 }, LowFrequencyCase { 1, 2.5758 }));

//==============================================================================
struct BlendCase
{
    int slope;
    float mix;
    int frequencyHz;
};

std::ostream& operator<< (std::ostream& os, const BlendCase& c)
{
    return os << "slope " << c.slope << ", mix " << c.mix << ", " << c.frequencyHz << " Hz";
}

class JfetSvfDspBlend : public testing::TestWithParam<BlendCase>
{
};

TEST_P (JfetSvfDspBlend, FollowsTheLowBandHighPassResponse)
{
    const auto c = GetParam();
    VoiceSettings s;
    s.slope = c.slope;
    s.mix = c.mix;
    // The model covers the whole blend, so a mismatch above 0.05 dB at any mix and frequency
    // points to the blend or the levels.
    EXPECT_NEAR (measureSineGainDb (s, c.frequencyHz), expectedGainDb (s, 1000.0, c.frequencyHz), 0.05);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          JfetSvfDspBlend,
                          testing::Values (BlendCase { 0, 0.0f, 100 },
                                           BlendCase { 0, 0.0f, 1000 },
                                           BlendCase { 0, 0.0f, 10000 },
                                           BlendCase { 0, 0.25f, 1000 },
                                           BlendCase { 0, 0.5f, 100 },
                                           BlendCase { 0, 0.5f, 1000 },
                                           BlendCase { 0, 0.5f, 10000 },
                                           BlendCase { 0, 0.75f, 3000 },
                                           BlendCase { 0, 1.0f, 100 },
                                           BlendCase { 0, 1.0f, 1000 },
                                           BlendCase { 0, 1.0f, 10000 },
                                           BlendCase { 1, 0.0f, 3000 },
                                           BlendCase { 1, 0.5f, 1000 },
                                           BlendCase { 1, 1.0f, 300 }));

TEST (JfetSvfDsp, BlendPassesLowBandAndHighWhereEachShould)
{
    VoiceSettings lowpass, bandpass, highpass;
    bandpass.mix = 0.5f;
    highpass.mix = 1.0f;

    // -0.5 dB leaves room for the -0.21 dB fixed level. One decade above a 12 dB/oct cutoff the
    // low pass falls about 40 dB, and prewarping near Nyquist adds more.
    EXPECT_GT (measureSineGainDb (lowpass, 100), -0.5);
    EXPECT_LT (measureSineGainDb (lowpass, 10000), -40.0);

    const double bandAtCutoff = measureSineGainDb (bandpass, 1000);
    // The band pass must peak at the cutoff, over 3 dB above the level an octave to either side.
    EXPECT_GT (bandAtCutoff, measureSineGainDb (bandpass, 500) + 3.0);
    EXPECT_GT (bandAtCutoff, measureSineGainDb (bandpass, 2000) + 3.0);

    EXPECT_LT (measureSineGainDb (highpass, 100), -40.0);
    EXPECT_GT (measureSineGainDb (highpass, 10000), -0.5);
}

//==============================================================================
// The modulated cutoff is 2^(10 env * envIntensity + 5 lfo * lfoIntensity) * cutoff, held within 20 Hz and the
// lower of 20 kHz and 0.49 x the voice rate (above half the rate the stages would diverge).
struct CutoffCase
{
    double rate;
    float cutoffHz;
    float lfoValue, lfoIntensity, envValue, envIntensity;
    // The cutoff the modulation and clamps should give. Row three: lfo -0.4 x 0.5 adds -1 octave,
    // env 0.5 x 0.6 x 10 adds 3, so 2^2 x 1 kHz = 4 kHz; at 32 kHz the clamp gives 0.49 x 32000 =
    // 15680 Hz.
    double effectiveCutoffHz;
    // 0 measures on the low-pass side and 1 on the high-pass side, whichever falls where its level
    // moves with the cutoff.
    float mix;
    // A test frequency near the expected cutoff, where the level moves with the cutoff.
    int frequencyHz;
};

std::ostream& operator<< (std::ostream& os, const CutoffCase& c)
{
    return os << c.rate << " Hz voice, cutoff " << c.cutoffHz << ", lfo " << c.lfoValue << " x " << c.lfoIntensity
              << ", env " << c.envValue << " x " << c.envIntensity;
}

class JfetSvfDspModulatedCutoff : public testing::TestWithParam<CutoffCase>
{
};

/** The cutoff at which the small-signal response gives a measured level (a low-pass level rises with the cutoff,
    a high-pass level falls). */
double cutoffForLevel (const VoiceSettings& s, int frequencyHz, double levelDb)
{
    // Bisects the log cutoff between 1 Hz and just under half the rate; 100 halvings exceed double
    // precision.
    double low = std::log (1.0), high = std::log (0.4999 * s.rate);

    for (int i = 0; i < 100; ++i)
    {
        const double middle = 0.5 * (low + high);
        const bool levelTooHigh = expectedGainDb (s, std::exp (middle), frequencyHz) > levelDb;
        // A low-pass level too high means the cutoff guess is too high; for a high pass it means
        // too low. Mix below 0.5 picks the low-pass rule.
        const bool cutoffTooHigh = s.mix < 0.5f ? levelTooHigh : ! levelTooHigh;
        (cutoffTooHigh ? high : low) = middle;
    }

    return std::exp (0.5 * (low + high));
}

// Single-precision glides settle a few hundredths of a percent short of their targets, hence the 0.2 %.
TEST_P (JfetSvfDspModulatedCutoff, LandsWhereTheModulationAndItsLimitsPutIt)
{
    const auto c = GetParam();
    VoiceSettings s;
    s.rate = c.rate;
    s.cutoffHz = c.cutoffHz;
    s.lfoValue = c.lfoValue;
    s.lfoIntensity = c.lfoIntensity;
    s.envValue = c.envValue;
    s.envIntensity = c.envIntensity;
    s.mix = c.mix;

    const double measuredCutoff = cutoffForLevel (s, c.frequencyHz, measureSineGainDb (s, c.frequencyHz));
    // Inverting the model turns a 0.2 % level error into a cutoff error, so this also checks the
    // clamps: 32 kHz requested must land on 20 kHz.
    EXPECT_NEAR (measuredCutoff / c.effectiveCutoffHz, 1.0, 0.002) << measuredCutoff << " Hz";
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    JfetSvfDspModulatedCutoff,
    testing::Values (CutoffCase { 48000.0, 1000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1000.0, 1.0f, 700 },
                     CutoffCase { 48000.0, 1000.0f, 0.5f, 1.0f, 0.0f, 0.0f, 1000.0 * std::pow (2.0, 2.5), 1.0f, 4000 },
                     CutoffCase { 48000.0, 1000.0f, -0.4f, 0.5f, 0.5f, 0.6f, 4000.0, 1.0f, 2000 },
                     CutoffCase { 48000.0, 1000.0f, 1.0f, 1.0f, 0.0f, 0.0f, 20000.0, 1.0f, 19200 }, // asks 32 kHz
                     CutoffCase { 48000.0, 1000.0f, 0.0f, 0.0f, 1.0f, -1.0f, 20.0, 0.0f, 100 }, // asks 0.98 Hz
                     CutoffCase { 48000.0, 20.0f, -1.0f, 1.0f, 0.0f, 0.0f, 20.0, 0.0f, 100 },
                     CutoffCase { 96000.0, 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20000.0, 1.0f, 19200 },
                     CutoffCase { 44100.0, 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20000.0, 1.0f, 17640 },
                     CutoffCase { 32000.0, 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 15680.0, 1.0f, 12800 },
                     CutoffCase { 22050.0, 20000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10804.5, 1.0f, 8820 },
                     CutoffCase { 22050.0, 1000.0f, 1.0f, 1.0f, 0.0f, 0.0f, 10804.5, 1.0f, 8820 }));

//==============================================================================
// Extreme settings on a loud input whose cutoff, mix and modulation sweep all the time: the output stays finite
// and inside the final limiter's +-2, and so do the filter states (the clippers would hide a diverged stage).
struct ExtremeCase
{
    double rate;
    int slope;
};

std::ostream& operator<< (std::ostream& os, const ExtremeCase& c)
{
    return os << c.rate << " Hz voice, " << (c.slope == 0 ? 12 : 24) << " dB/oct";
}

class JfetSvfDspExtremes : public testing::TestWithParam<ExtremeCase>
{
};

TEST_P (JfetSvfDspExtremes, OutputStaysFiniteAndBelowTwo)
{
    const auto c = GetParam();

    // 2 x 3 x 2 x 2 = 24 configurations per rate and slope, each on a fresh voice.
    for (const bool modulated : { false, true })
        for (const float nonlinearity : { 0.0f, 0.5f, 1.0f })
            for (const float resonance : { 0.1f, 10.0f })
                for (const float cutoffHz : { 20.0f, 20000.0f })
                {
                    VoiceSettings s;
                    s.rate = c.rate;
                    s.slope = c.slope;
                    s.nonlinearity = nonlinearity;
                    s.resonance = resonance;
                    s.cutoffHz = cutoffHz;
                    s.driveDb = 20.0f;
                    s.outputDb = 20.0f;
                    s.lfoIntensity = modulated ? 1.0f : 0.0f;
                    s.envIntensity = modulated ? -1.0f : 0.0f;
                    auto voice = makeVoice (s);

                    // A 32-bit linear congruential generator seeded at 1, so each configuration
                    // gets the same noise.
                    std::uint32_t noise = 1u;
                    // At 48 kHz this is 7200 samples.
                    const int length = (int) (c.rate * 0.15); // long enough for the cutoff glide to pass Nyquist

                    for (int n = 0; n < length; ++n)
                    {
                        const double t = (double) n / length;
                        noise = noise * 1664525u + 1013904223u;
                        // Alternates 64-sample blocks of constant 10 with noise: the top 24 bits
                        // over 2^20 give [0, 16), shifted to [-8, 8).
                        const float input = (n / 64) % 2 == 0 ? 10.0f : (float) (noise >> 8) / (float) (1u << 20) - 8.0f;
                        // t runs from 0 to 1 over the whole run, so mix makes 9 full sweeps, the
                        // LFO 21 cycles and the envelope 15 in 0.15 s.
                        s.mix = (float) (0.5 + 0.5 * std::sin (2.0 * kPi * 9.0 * t));
                        s.lfoValue = (float) std::sin (2.0 * kPi * 21.0 * t);
                        s.envValue = (float) (0.5 + 0.5 * std::cos (2.0 * kPi * 15.0 * t));

                        const float y = processOne (voice, s, input);
                        // ASSERT stops the configuration at its first failing sample, so the
                        // message names where it broke.
                        ASSERT_TRUE (std::isfinite (y) && std::abs (y) < 2.0f && statesAreBounded (voice))
                            << y << " at sample " << n << ", nl " << nonlinearity << ", q " << resonance
                            << ", cutoff " << cutoffHz << (modulated ? ", modulated" : "");
                    }
                }
}

INSTANTIATE_TEST_SUITE_P (Table,
                          JfetSvfDspExtremes,
                          testing::Values (ExtremeCase { 22050.0, 0 },
                                           ExtremeCase { 22050.0, 1 },
                                           ExtremeCase { 32000.0, 0 },
                                           ExtremeCase { 32000.0, 1 },
                                           ExtremeCase { 44100.0, 0 },
                                           ExtremeCase { 44100.0, 1 },
                                           ExtremeCase { 48000.0, 0 },
                                           ExtremeCase { 48000.0, 1 },
                                           ExtremeCase { 96000.0, 0 },
                                           ExtremeCase { 96000.0, 1 },
                                           ExtremeCase { 192000.0, 0 },
                                           ExtremeCase { 192000.0, 1 },
                                           ExtremeCase { 768000.0, 0 },
                                           ExtremeCase { 768000.0, 1 }));

// A switch to a lower oversampling factor keeps the glides, so the smoothed cutoff is still above the new
// rate's Nyquist frequency for a few milliseconds. This input stays near 0.03 at the output; a stage that runs
// above Nyquist meanwhile bursts to the limiter's full scale.
TEST (JfetSvfDsp, DroppingTheRateWithAHighCutoffGivesNoBurst)
{
    VoiceSettings s;
    s.rate = 88200.0;
    s.cutoffHz = 20000.0f;
    s.resonance = 10.0f;
    s.mix = 0.5f;
    auto voice = makeVoice (s);

    // 8820 samples is 0.1 s at 88.2 kHz, long enough for the cutoff glide to reach 20 kHz.
    for (int n = 0; n < 8820; ++n)
        processOne (voice, s, (float) std::sin (n * 0.37));

    // A quarter of the old rate puts Nyquist at 11025 Hz, below the still-gliding cutoff.
    voice.updateSampleRate (22050.0);

    for (int n = 0; n < 22050; ++n)
    {
        const float y = processOne (voice, s, (float) std::sin (n * 0.37));
        // 0.1 sits far above the expected 0.03 and far below the limiter's full scale.
        ASSERT_TRUE (std::abs (y) < 0.1f && statesAreBounded (voice)) << y << " at sample " << n;
    }
}

//==============================================================================
// Every glide is a one-pole step of 1 - exp(-1 / (time x rate)), so after one time constant of real time the
// remaining distance is e^-1 (in the log domain for cutoff and resonance), at any rate.
struct GlideCase
{
    double rate;
    double elapsedMs;
};

std::ostream& operator<< (std::ostream& os, const GlideCase& c)
{
    return os << c.elapsedMs << " ms at " << c.rate << " Hz";
}

class JfetSvfDspGlides : public testing::TestWithParam<GlideCase>
{
protected:
    // Rounds to the nearest whole sample, e.g. 20 ms at 48 kHz is 960 samples.
    int samplesFor (double ms) const { return (int) std::lround (GetParam().rate * ms / 1000.0); }

    // The fraction of a one-pole glide left after elapsedMs; 40 ms at 20 ms leaves e^-2, about
    // 0.135.
    static double remaining (double elapsedMs, double timeMs) { return std::exp (-elapsedMs / timeMs); }
};

TEST_P (JfetSvfDspGlides, CutoffAndResonanceGlideInTwentyMillisecondsOnALogScale)
{
    VoiceSettings s;
    s.rate = GetParam().rate;
    s.cutoffHz = 4000.0f;
    s.resonance = 5.0f;
    auto voice = makeVoice (s);

    for (int n = 0; n < samplesFor (GetParam().elapsedMs); ++n)
        processOne (voice, s, 0.0f);

    // The voice starts at 1 kHz and resonance 0.707, so after a fraction r remains the log-domain
    // cutoff is 1000 x 4^(1 - r).
    const double r = remaining (GetParam().elapsedMs, 20.0);
    EXPECT_NEAR (std::exp (voice.cutoffSmoother.logValue) / (1000.0 * std::pow (4.0, 1.0 - r)), 1.0, 1e-4);
    EXPECT_NEAR (std::exp (voice.resonanceSmoother.logValue) / (0.707 * std::pow (5.0 / 0.707, 1.0 - r)), 1.0, 1e-4);
}

TEST_P (JfetSvfDspGlides, ModulatedCutoffGlidesInFiveMilliseconds)
{
    VoiceSettings s;
    s.rate = GetParam().rate;
    s.lfoValue = 1.0f;
    s.lfoIntensity = 0.4f; // two octaves above the steady 1 kHz cutoff
    auto voice = makeVoice (s);

    // A quarter of the elapsed time against the 5 ms constant leaves the same fraction as the 20
    // ms glides; 20 ms becomes 5 ms and leaves e^-1.
    const double elapsedMs = GetParam().elapsedMs / 4.0;

    for (int n = 0; n < samplesFor (elapsedMs); ++n)
        processOne (voice, s, 0.0f);

    const double r = remaining (elapsedMs, 5.0);
    // The steady cutoff stays at 1 kHz, so only the modulated smoother moves, toward 4 kHz.
    EXPECT_NEAR (std::exp (voice.modulatedCutoffSmoother.logValue) / (1000.0 * std::pow (4.0, 1.0 - r)), 1.0, 1e-4);
}

// The output trim acts after the filter, so a settled DC level shows its linear 20 ms glide directly.
TEST_P (JfetSvfDspGlides, OutputTrimGlidesInTwentyMilliseconds)
{
    VoiceSettings s;
    s.rate = GetParam().rate;
    s.outputDb = 12.0f;
    auto voice = makeVoice (s);

    // At DC the low pass is unity, and drive and output cancel, so the level is the trim plus the
    // -0.2121 dB compensation.
    const float input = 1e-3f;
    float y = 0.0f;

    for (int n = 0; n < samplesFor (GetParam().elapsedMs); ++n)
        y = processOne (voice, s, input);

    // Trim in dB follows the one-pole glide: after 20 ms, 12 x (1 - e^-1) - 0.2121, about 7.37 dB.
    const double expectedDb = 12.0 * (1.0 - remaining (GetParam().elapsedMs, 20.0)) - 3.0 * 0.0707;
    EXPECT_NEAR (toDb (y / input), expectedDb, 0.01);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          JfetSvfDspGlides,
                          testing::Values (GlideCase { 48000.0, 20.0 },
                                           GlideCase { 48000.0, 40.0 },
                                           GlideCase { 96000.0, 20.0 },
                                           GlideCase { 192000.0, 60.0 }));

TEST (JfetSvfDsp, UpdateSampleRateKeepsTheGlidesAndStates)
{
    VoiceSettings s;
    s.cutoffHz = 4000.0f;
    auto voice = makeVoice (s);

    // Before the switch the cutoff has glided 10 ms of its 20 ms constant.
    for (int n = 0; n < 480; ++n) // 10 ms at 48 kHz
        processOne (voice, s, (float) std::sin (n * 0.1));

    const float firstIntegrator = voice.stage1.ic1eq;
    voice.updateSampleRate (96000.0);
    EXPECT_EQ (voice.stage1.ic1eq, firstIntegrator);
    // The stage's sample period follows the new rate at once.
    EXPECT_EQ (voice.stage1.samplePeriod, 1.0f / 96000.0f);

    for (int n = 0; n < 960; ++n) // another 10 ms at 96 kHz
        processOne (voice, s, 0.0f);

    // 10 ms at 48 kHz plus 10 ms at 96 kHz make one 20 ms time constant, which holds only if the
    // glide keeps its progress and adapts its step to the new rate.
    EXPECT_NEAR (std::exp (voice.cutoffSmoother.logValue) / (1000.0 * std::pow (4.0, 1.0 - std::exp (-1.0))), 1.0, 1e-4);
}

TEST (JfetSvfDsp, SetSampleRateStartsAfresh)
{
    VoiceSettings s;
    s.cutoffHz = 4000.0f;
    s.resonance = 3.0f;
    s.mix = 1.0f;
    s.driveDb = 5.0f;
    s.outputDb = -5.0f;
    s.nonlinearity = 1.0f;
    auto voice = makeVoice (s);

    for (int n = 0; n < 2000; ++n)
        processOne (voice, s, (float) std::sin (n * 0.1));

    // Unlike updateSampleRate, this puts states and smoothers back to their starting values, not
    // to the last targets.
    voice.setSampleRate (96000.0);

    EXPECT_EQ (voice.stage1.ic1eq, 0.0f);
    EXPECT_EQ (voice.stage1.ic2eq, 0.0f);
    EXPECT_EQ (voice.stage1.samplePeriod, 1.0f / 96000.0f);
    // Log-domain smoothers go through exp and log, so these checks allow float rounding rather
    // than exact equality.
    EXPECT_FLOAT_EQ (std::exp (voice.cutoffSmoother.logValue), 1000.0f);
    EXPECT_FLOAT_EQ (std::exp (voice.resonanceSmoother.logValue), 0.707f);
    EXPECT_FLOAT_EQ (std::exp (voice.modulatedCutoffSmoother.logValue), 1000.0f);
    EXPECT_EQ (voice.mixSmoothed, 0.0f);
    EXPECT_EQ (voice.driveSmoothed, 0.0f);
    EXPECT_EQ (voice.outputSmoothed, 0.0f);
    EXPECT_EQ (voice.nonlinearitySmoothed, 0.0f);
}
