/*
 * Checks TriangleCoreLFO through its setters, processSample and the public fields it exposes:
 * phase, increment, freqHz, bpm, shValue and rngState. makeLfo sets up a free-running LFO, and
 * runFor steps it and keeps only the last output, so most tests read the value reached after a
 * whole number of samples. Parameterised tables cover the shape of each waveform index at exact
 * phases, the synced frequency for each sync index, and how many cycles fit in a window. Further
 * tests pin the output smoothing, the sample-and-hold sequence, sample-rate changes and the
 * response to broken or enormous tempos.
 */
#include "engine/dsp/TriangleCoreLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Every helper and sample count below assumes this rate; the exact-phase frequencies only hold at
// it.
constexpr double kRate = 48000.0;

// At 48 kHz these frequencies step the phase by 2^-12 and 2^-7 exactly, so probe phases are exact.
constexpr float kSlowHz = 11.71875f;
// 2^12 samples per cycle, so each table phase maps to a whole number of samples, for example
// 0.0625 to 256.
constexpr int kSlowSamplesPerCycle = 4096;
constexpr float kFastHz = 375.0f;
constexpr int kFastSamplesPerCycle = 128;

constexpr double kOutputCoefficient = 0.79212042; // 1 - e^(-pi/2), the output smoothing at a quarter of the rate

// The phase offset defaults to none and the rate to kRate; the LFO is returned by value.
TriangleCoreLFO makeLfo (float hz, int waveform, float phaseOffset = 0.0f, double rate = kRate)
{
    TriangleCoreLFO lfo;
    lfo.setSampleRate (rate);
    lfo.setFreeFrequency (hz);
    lfo.setWaveform (waveform);
    lfo.setPhaseOffset (phaseOffset);
    return lfo;
}

// Returns only the final output; with zero samples it returns 0.0f without stepping the LFO.
float runFor (TriangleCoreLFO& lfo, int samples)
{
    float value = 0.0f;

    for (int n = 0; n < samples; ++n)
        value = lfo.processSample();

    return value;
}

/** The sample-and-hold levels: xorshift32 (13, 17, 5) from the fixed seed, read as signed and scaled by 2^-31. */
std::vector<double> sampleAndHoldLevels (int count)
{
    std::vector<double> levels;
    std::uint32_t x = 0x8A5CB742u;

    for (int i = 0; i < count; ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Reading the word as a signed 32-bit integer and dividing by 2^31 maps it onto [-1, 1).
        levels.push_back ((double) (std::int32_t) x / 2147483648.0);
    }

    return levels;
}
} // namespace

//==============================================================================
struct ShapeCase
{
    int waveform;
    float phaseOffset;
    double runningPhase;
    double expected;
};

std::ostream& operator<< (std::ostream& os, const ShapeCase& c)
{
    return os << "waveform " << c.waveform << ", offset " << c.phaseOffset << ", phase " << c.runningPhase;
}

class TriangleCoreLFOShapes : public testing::TestWithParam<ShapeCase>
{
};

// Slow enough that the output smoothing lags by less than 1e-3.
TEST_P (TriangleCoreLFOShapes, GiveTheirValueAtTheShiftedPhase)
{
    const auto c = GetParam();
    auto lfo = makeLfo (kSlowHz, c.waveform, c.phaseOffset);
    // For example 0.125 of a cycle is 512 samples.
    const float value = runFor (lfo, (int) (c.runningPhase * kSlowSamplesPerCycle));
    EXPECT_NEAR (value, c.expected, 1e-3);
}

// Traced values: the triangle starts at -1 and rises by 4 per cycle to +1 at half a cycle, so
// 0.125 gives -0.5; index 1 is tanh of that triangle times pi/2; index 2 is +1 then -1; index 3
// rises from -1 to +1 and index 4 falls. An offset adds to the running phase with wrap: 0.8125 +
// 0.25 wraps to 0.0625, where the triangle reads -0.75.
INSTANTIATE_TEST_SUITE_P (
    Table,
    TriangleCoreLFOShapes,
    testing::Values (ShapeCase { 0, 0.0f, 0.125, -0.5 },
                     ShapeCase { 0, 0.0f, 0.25, 0.0 },
                     ShapeCase { 0, 0.0f, 0.5, 1.0 },
                     ShapeCase { 0, 0.0f, 0.75, 0.0 },
                     ShapeCase { 0, 0.0f, 0.875, -0.5 },
                     ShapeCase { 1, 0.0f, 0.125, std::tanh (-0.5 * 1.5707963) },
                     ShapeCase { 1, 0.0f, 0.25, 0.0 },
                     ShapeCase { 1, 0.0f, 0.5, std::tanh (1.5707963) }, // the sine peaks at 0.9172
                     ShapeCase { 1, 0.0f, 0.75, 0.0 },
                     ShapeCase { 2, 0.0f, 0.25, 1.0 },
                     ShapeCase { 2, 0.0f, 0.75, -1.0 },
                     ShapeCase { 3, 0.0f, 0.25, -0.5 },
                     ShapeCase { 3, 0.0f, 0.75, 0.5 },
                     ShapeCase { 4, 0.0f, 0.25, 0.5 },
                     ShapeCase { 4, 0.0f, 0.75, -0.5 },
                     ShapeCase { 0, 0.25f, 0.0625, 0.25 }, // a quarter offset starts the triangle at 0, rising
                     ShapeCase { 0, 0.25f, 0.8125, -0.75 },
                     ShapeCase { 0, 1.0f, 0.125, -0.5 },
                     ShapeCase { 2, 0.5f, 0.25, -1.0 },
                     ShapeCase { 3, 0.5f, 0.75, -0.5 },
                     ShapeCase { 4, 0.75f, 0.5, 0.5 },
                     ShapeCase { 7, 0.0f, 0.125, -0.5 }, // unknown shapes give the triangle
                     ShapeCase { -1, 0.0f, 0.375, 0.5 }));

// The square turns to -1 at exactly half a cycle; the output smoothing spreads the edge over a few samples.
TEST (TriangleCoreLFO, SquareEdgeAtHalfACycleIsSmoothedOverAFewSamples)
{
    // Index 2 is the square; 2047 samples stop one short of the edge at sample 2048, with the
    // output settled at +1.
    auto lfo = makeLfo (kSlowHz, 2);
    EXPECT_FLOAT_EQ (runFor (lfo, kSlowSamplesPerCycle / 2 - 1), 1.0f);

    // Each sample the one-pole smoothing keeps decay of the remaining gap: the jump from +1 to -1
    // leaves 2, then 2 times decay, then 2 times decay squared.
    const double decay = 1.0 - kOutputCoefficient;
    EXPECT_NEAR (lfo.processSample(), -1.0 + 2.0 * decay, 1e-5);
    EXPECT_NEAR (lfo.processSample(), -1.0 + 2.0 * decay * decay, 1e-5);
    EXPECT_NEAR (runFor (lfo, 10), -1.0, 1e-5);
}

TEST (TriangleCoreLFO, PhaseOffsetOfOneBehavesLikeNone)
{
    // 100000 samples at 1 Hz span more than two cycles, so the wraps are compared as well.
    auto plain = makeLfo (1.0f, 0);
    auto offset = makeLfo (1.0f, 0, 1.0f);

    for (int n = 0; n < 100000; ++n)
        ASSERT_NEAR (plain.processSample(), offset.processSample(), 1e-6) << "sample " << n;
}

// setSampleRate is never called; without a rate the output must stay exactly zero, even for the
// square.
TEST (TriangleCoreLFO, IsSilentUntilPrepared)
{
    TriangleCoreLFO lfo;
    lfo.setFreeFrequency (5.0f);
    lfo.setWaveform (2);

    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (lfo.processSample(), 0.0f);
}

//==============================================================================
TEST (TriangleCoreLFO, SampleAndHoldDrawsTheFixedSequenceOncePerCycle)
{
    // Pinning the first three levels checks the local generator before it serves as the expected
    // sequence.
    const auto levels = sampleAndHoldLevels (3);
    EXPECT_NEAR (levels[0], -0.92054, 1e-5);
    EXPECT_NEAR (levels[1], -0.27744, 1e-5);
    EXPECT_NEAR (levels[2], 0.13829, 1e-5);

    // The offset shifts the shape but not the moment a new level is drawn.
    for (const float phaseOffset : { 0.0f, 0.5f })
    {
        // Index 5 is sample-and-hold; the held level is zero until the first wrap, so the first
        // 127 outputs are exactly zero.
        auto lfo = makeLfo (kFastHz, 5, phaseOffset);
        EXPECT_EQ (runFor (lfo, kFastSamplesPerCycle - 1), 0.0f);
        // The wrap sample draws levels[0], and the smoothing, starting from 0, covers one step of
        // kOutputCoefficient toward it.
        EXPECT_NEAR (lfo.processSample(), kOutputCoefficient * levels[0], 1e-6);

        for (const double level : levels)
        {
            EXPECT_NEAR (lfo.shValue, level, 1e-7);
            // After 40 more samples the remaining gap is decay^40, about 5e-28 of the step, so the
            // output equals the level.
            EXPECT_NEAR (runFor (lfo, 40), level, 1e-6);
            // The last 88 samples end on the next wrap, so the next iteration finds the following
            // level in shValue.
            runFor (lfo, kFastSamplesPerCycle - 40);
        }
    }
}

// The phase is summed in single precision, so 1 Hz at 48 kHz wraps first after 47970 samples, not 48000.
TEST (TriangleCoreLFO, FirstWrapAtOneHertzComesAfter47970Samples)
{
    // The output stays zero until the first wrap draws a level, so the first non-zero output marks
    // sample 47970.
    auto lfo = makeLfo (1.0f, 5);
    EXPECT_EQ (runFor (lfo, 47969), 0.0f);
    EXPECT_NE (lfo.processSample(), 0.0f);
}

//==============================================================================
struct SyncCase
{
    // expectedHz is 0.5 divided by the note length, in whole notes, that the index selects.
    int syncIndex;
    double expectedHz;
};

std::ostream& operator<< (std::ostream& os, const SyncCase& c)
{
    return os << "sync index " << c.syncIndex;
}

class TriangleCoreLFOSync : public testing::TestWithParam<SyncCase>
{
};

// One cycle lasts the note length at the tempo: 120 bpm is half a whole note per second, so f = 0.5 / length.
TEST_P (TriangleCoreLFOSync, CycleLastsTheNoteLengthAt120Bpm)
{
    TriangleCoreLFO lfo;
    lfo.setSampleRate (kRate);
    lfo.setSynced (true);
    lfo.setSyncIndex (GetParam().syncIndex);
    lfo.setBpm (120.0f);

    EXPECT_NEAR (lfo.freqHz / GetParam().expectedHz, 1.0, 1e-6);
    // increment times the rate is the step in cycles per second, so the step must be freqHz
    // divided by the rate.
    EXPECT_NEAR (lfo.increment * kRate / GetParam().expectedHz, 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          TriangleCoreLFOSync,
                          testing::Values (SyncCase { 0, 0.5 / 8.0 },
                                           SyncCase { 1, 0.5 / 6.0 },
                                           SyncCase { 2, 0.5 / 4.0 },
                                           SyncCase { 3, 0.5 / 3.0 },
                                           SyncCase { 4, 0.5 / 2.0 },
                                           SyncCase { 5, 0.5 / 1.5 },
                                           SyncCase { 6, 0.5 },
                                           SyncCase { 7, 0.5 / 0.75 },
                                           SyncCase { 8, 1.0 },
                                           SyncCase { 9, 0.5 / 0.333 }, // triplets as the rounded decimals
                                           SyncCase { 10, 0.5 / 0.375 },
                                           SyncCase { 11, 2.0 },
                                           SyncCase { 12, 0.5 / 0.167 }, // 2.994 Hz, not 3
                                           SyncCase { 13, 4.0 },
                                           SyncCase { 14, 8.0 },
                                           SyncCase { 15, 0.5 / 0.083 },
                                           SyncCase { 20, 0.5 / 0.083 }, // held to the last entry
                                           SyncCase { -3, 0.5 / 8.0 })); // held to the first entry

struct WrapCountCase
{
    float bpm;
    int syncIndex;
    double seconds;
    int expectedCycles;
};

std::ostream& operator<< (std::ostream& os, const WrapCountCase& c)
{
    return os << c.bpm << " bpm, sync index " << c.syncIndex << ", " << c.seconds << " s";
}

class TriangleCoreLFOSyncedCycles : public testing::TestWithParam<WrapCountCase>
{
};

TEST_P (TriangleCoreLFOSyncedCycles, CompleteOneCyclePerNoteLength)
{
    const auto c = GetParam();
    // Sample-and-hold advances rngState once per wrap, which the loop uses to count cycles.
    auto lfo = makeLfo (1.0f, 5);
    lfo.setSynced (true);
    lfo.setSyncIndex (c.syncIndex);
    lfo.setBpm (c.bpm);

    int cycles = 0;

    for (int n = 0; n < (int) (c.seconds * kRate); ++n)
    {
        const auto previous = lfo.rngState;
        lfo.processSample();
        // Counts a wrap whenever the generator state moved during this sample.
        cycles += lfo.rngState != previous ? 1 : 0;
    }

    // 2 Hz for 10.25 s is 20.5 cycles, so 20 wraps; ending half a cycle from a wrap keeps small
    // rounding in the phase sum from changing the count.
    EXPECT_EQ (cycles, c.expectedCycles);
}

// 120 bpm "1/4": 2 Hz; 90 bpm "3/4": 0.5 Hz; 140 bpm "1/16": 28/3 Hz. Each window ends mid-cycle.
INSTANTIATE_TEST_SUITE_P (Table,
                          TriangleCoreLFOSyncedCycles,
                          testing::Values (WrapCountCase { 120.0f, 11, 10.25, 20 },
                                           WrapCountCase { 90.0f, 7, 11.0, 5 },
                                           WrapCountCase { 140.0f, 14, 3.05, 28 }));

TEST (TriangleCoreLFO, NewSampleRateKeepsThePhaseAndRescalesTheStep)
{
    auto lfo = makeLfo (2.0f, 0);
    runFor (lfo, 1000);
    const float phase = lfo.phase;

    lfo.setSampleRate (96000.0);
    EXPECT_EQ (lfo.phase, phase);
    // The 2 Hz free frequency is kept and only divided by the new rate.
    EXPECT_FLOAT_EQ (lfo.increment, 2.0f / 96000.0f);

    lfo.setSynced (true);
    lfo.setSyncIndex (13);
    lfo.setSampleRate (44100.0);
    // Index 13 gives 4 Hz only at 120 bpm and setBpm was never called, so 120 bpm is expected as
    // the starting tempo, and the synced frequency is recomputed for the new rate.
    EXPECT_FLOAT_EQ (lfo.increment, 4.0f / 44100.0f);
}

//==============================================================================
// A host may report a broken tempo; the LFO must neither freeze, run backwards nor turn to NaN.
class TriangleCoreLFOBadTempo : public testing::TestWithParam<float>
{
};

TEST_P (TriangleCoreLFOBadTempo, KeepsThePreviousTempo)
{
    auto lfo = makeLfo (1.0f, 0);
    lfo.setSynced (true);
    lfo.setSyncIndex (11);
    // A quarter note at 90 bpm: 0.375 whole notes per second divided by 0.25 is 1.5 Hz.
    lfo.setBpm (90.0f);

    lfo.setBpm (GetParam());

    EXPECT_EQ (lfo.bpm, 90.0f);
    EXPECT_NEAR (lfo.freqHz, 1.5, 1e-6);

    // 1000 samples at 1.5 Hz cover 0.03125 of a cycle, so no wrap happens and the phase must rise
    // on every sample.
    for (int n = 0; n < 1000; ++n)
    {
        const float before = lfo.phase;
        const float value = lfo.processSample();
        ASSERT_TRUE (std::isfinite (value) && lfo.phase > before);
    }
}

INSTANTIATE_TEST_SUITE_P (Table,
                          TriangleCoreLFOBadTempo,
                          testing::Values (std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(),
                                           0.0f,
                                           -0.0f,
                                           -120.0f));

class TriangleCoreLFOHugeStep : public testing::TestWithParam<float>
{
};

// Steps of many cycles per sample still leave the phase in [0, 1) and the output finite within +-1.
TEST_P (TriangleCoreLFOHugeStep, KeepsThePhaseInsideOneCycle)
{
    // Every shape index from 0 to 5, with an offset so the shifted phase also has to wrap.
    for (const int waveform : { 0, 1, 2, 3, 4, 5 })
    {
        auto lfo = makeLfo (1.0f, waveform, 0.3f);
        lfo.setSynced (true);
        lfo.setSyncIndex (14);
        // At index 14 the frequency is bpm / 15 Hz, so even 1e6 bpm gives about 66667 Hz, some 1.4
        // cycles per sample.
        lfo.setBpm (GetParam());

        for (int n = 0; n < 1000; ++n)
        {
            const float value = lfo.processSample();
            ASSERT_TRUE (lfo.phase >= 0.0f && lfo.phase < 1.0f) << lfo.phase << " at sample " << n;
            ASSERT_TRUE (std::isfinite (value) && std::abs (value) <= 1.0f) << value << " at sample " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Table, TriangleCoreLFOHugeStep, testing::Values (1.0e6f, 7.3e9f, 1.0e20f, 3.4e38f));
