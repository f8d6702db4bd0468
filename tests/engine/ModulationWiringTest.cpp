/*
 * Renders audio through the processor's public interface and measures the result to check that
 * modulation and keying controls act on the right channel. The LFO tests run a 2 kHz tone through
 * a low-pass whose cutoff a square LFO swings. They find where each channel's 1 ms level crosses
 * the middle of its range, then read the LFO's period and phase from those crossings. The keying
 * tests compare bit-exact renders that change only one main or sidechain input, so any leakage
 * into the other channel shows up. The dry/wet test pins down the exact value at which the dry
 * path drops out.
 */
#include "support/AudioHelpers.h"
#include "support/EngineSetups.h"
#include "support/ProcessorRenderer.h"
#include "support/TempoPlayHead.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace ProcessorHelpers;
using namespace AudioHelpers;
using namespace EngineSetups;

// Each control of the modulation and keying reaches the channel it is meant for: measured in
// the sound, through the processor's public interface.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
// 48 samples is a fine enough resolution for timing edges: against a 2 Hz period of 24000 samples
// it is 0.2%, well inside the 1% tolerance the rate test allows.
constexpr int window = 48; // 1 ms
// risingEdges ignores the first 4800 samples (0.1 s at 48 kHz), and every render length adds this
// amount on top of the periods it needs.
constexpr int settle = 4800; // past the first glide of the cutoff

// A 2 kHz tone through a 500 Hz low-pass whose cutoff a square LFO throws 2.5 octaves up and
// down: the output's level is the LFO's square.
void squareLfoOnTheCutoff (ZeltoAudioProcessor& processor)
{
    setPlain (processor, "CUTOFF", 500.0f);
    setPlain (processor, "LFO_WAVEFORM", 2.0f);
    setPlain (processor, "LFO_INTENSITY", 0.5f);
}

// The processor is prepared here, after the caller has set its parameters. Both main channels get
// the same 0.5-amplitude tone and the sidechain channels stay empty, so left and right must swing
// identically.
Rendered renderTone (ZeltoAudioProcessor& processor, int length)
{
    processor.prepareToPlay (rate, blockSize);
    const auto tone = sine (length, 2000.0, rate, 0.5f);
    return ProcessorRenderer (processor, blockSize).render ({ tone, tone, {}, {} });
}

// Where the level, in 1 ms windows, rises through the middle of its range, in samples.
std::vector<double> risingEdges (const std::vector<float>& out)
{
    // Whole windows only: a trailing stretch shorter than 48 samples is dropped.
    std::vector<float> level;
    for (size_t start = settle; start + window <= out.size(); start += window)
        level.push_back (rms (std::vector<float> (out.begin() + (long) start, out.begin() + (long) (start + window))));

    // The threshold sits halfway between the quietest and loudest window, so it follows whatever
    // depth of swing the filter produces.
    const auto [lowest, highest] = std::minmax_element (level.begin(), level.end());
    const auto middle = 0.5f * (*lowest + *highest);

    std::vector<double> edges;
    // An edge is the start of the first window at or above the middle. For example, i = 10 records
    // sample 4800 + 10 * 48 = 5280.
    for (size_t i = 1; i < level.size(); ++i)
        if (level[i - 1] < middle && level[i] >= middle)
            edges.push_back (settle + (double) i * window);

    return edges;
}

double meanPeriod (const std::vector<double>& edges)
{
    // Total span divided by the number of gaps. For example, edges at 5000, 29000 and 53000 give
    // 48000 / 2 = 24000 samples, which is 2 Hz at 48 kHz. Fewer than two edges give 0.
    return edges.size() < 2 ? 0.0 : (edges.back() - edges.front()) / (double) (edges.size() - 1);
}

// Each row sets both the free speed and the synced index. The free rows carry an index and the
// synced rows a 1 Hz speed that must have no effect on the result.
struct RateCase
{
    const char* name;
    bool synced;
    float freeHz;
    double bpm;
    int syncIndex;
    double expectedHz;
};

// Synced rates: a quarter of the beat rate over the note length in whole notes
// (1/4 = 0.25, 1/8 = 0.125, 1/2 = 0.5, 1/4T = 0.167).
const RateCase rateCases[] = {
    { "Free2Hz", false, 2.0f, 120.0, 13, 2.0 },
    { "Free5Hz", false, 5.0f, 120.0, 13, 5.0 },
    { "Free0p75Hz", false, 0.75f, 120.0, 13, 0.75 },
    { "Synced120BpmQuarter", true, 1.0f, 120.0, 11, 120.0 / 60.0 * 0.25 / 0.25 },
    { "Synced90BpmEighth", true, 1.0f, 90.0, 13, 90.0 / 60.0 * 0.25 / 0.125 },
    { "Synced140BpmHalf", true, 1.0f, 140.0, 8, 140.0 / 60.0 * 0.25 / 0.5 },
    { "Synced120BpmQuarterTriplet", true, 1.0f, 120.0, 12, 120.0 / 60.0 * 0.25 / 0.167 },
};

// Empty fixture; each instantiation receives one RateCase row.
class LfoRate : public ::testing::TestWithParam<RateCase>
{
};
} // namespace

TEST_P (LfoRate, IsThePeriodOfTheCutoffsSwingOnBothChannels)
{
    const auto& c = GetParam();
    // For example, the 90 BPM eighth row expects 1.5 * 0.25 / 0.125 = 3 Hz, which is a period of
    // 16000 samples.
    const auto expectedPeriod = rate / c.expectedHz;

    ZeltoAudioProcessor processor;
    squareLfoOnTheCutoff (processor);
    setPlain (processor, "LFO_SYNC", c.synced ? 1.0f : 0.0f);
    setPlain (processor, "LFO_SPEED", c.freeHz);
    setPlain (processor, "LFO_SPEED_IDX", (float) c.syncIndex);

    // The tempo reaches the LFO only through the play head. It is a local object, so the
    // processor's pointer to it is cleared again before it goes out of scope.
    TempoPlayHead playHead (c.bpm);
    processor.setPlayHead (&playHead);
    // Rendering 4.5 periods past the settle time leaves at least three rising edges even if the
    // first one falls late, which the assertion below requires.
    const auto out = renderTone (processor, settle + (int) (expectedPeriod * 4.5));
    processor.setPlayHead (nullptr);

    // Channels are taken by address so each failure can be tagged as left or right.
    for (const auto* channel : { &out.left, &out.right })
    {
        const auto edges = risingEdges (*channel);
        ASSERT_GE (edges.size(), 3u) << (channel == &out.left ? "left" : "right");
        EXPECT_NEAR (meanPeriod (edges), expectedPeriod, 0.01 * expectedPeriod) << (channel == &out.left ? "left" : "right");
    }
}

INSTANTIATE_TEST_SUITE_P (FreeAndSynced, LfoRate, ::testing::ValuesIn (rateCases), CaseNamedByRow());

TEST (LfoPhase, ShiftsBothChannelsSwingByThatPartOfACycle)
{
    constexpr double period = rate / 2.0;

    // Each phase gets a fresh processor, so both renders start from the same state and differ only
    // in LFO_PHASE.
    const auto edgesWithPhase = [] (float lfoPhase)
    {
        ZeltoAudioProcessor processor;
        squareLfoOnTheCutoff (processor);
        setPlain (processor, "LFO_SPEED", 2.0f);
        setPlain (processor, "LFO_PHASE", lfoPhase);
        // Three periods of 24000 samples each, after settling.
        const auto out = renderTone (processor, settle + (int) (period * 3));
        return std::make_pair (risingEdges (out.left), risingEdges (out.right));
    };

    const auto [leftAtZero, rightAtZero] = edgesWithPhase (0.0f);
    const auto [leftAtQuarter, rightAtQuarter] = edgesWithPhase (0.25f);

    ASSERT_FALSE (leftAtZero.empty());
    ASSERT_FALSE (leftAtQuarter.empty());
    // Exact equality of the edge lists: the phase must move both channels together.
    ASSERT_EQ (leftAtZero, rightAtZero) << "both channels swing together";
    ASSERT_EQ (leftAtQuarter, rightAtQuarter) << "both channels swing together";

    // Starting a quarter cycle further on, the square rises a quarter period earlier.
    const auto shift = std::fmod (leftAtZero.front() - leftAtQuarter.front() + period, period);
    // Adding a period before fmod keeps the shift in [0, period) even when the two first edges
    // belong to different cycles. For example, 6000 - 24000 + 24000 gives 6000, a quarter of the
    // period, and the tolerance is 240 samples.
    EXPECT_NEAR (shift, period / 4.0, 0.01 * period);
}

namespace
{
// Each render uses a fresh processor. In the external case a stereo sidechain bus is added and
// must be accepted before keyedFilter configures keying and the processor is prepared.
Rendered renderKeyed (bool external, const Signals& in)
{
    ZeltoAudioProcessor processor;

    if (external)
    {
        EXPECT_TRUE (processor.setBusesLayout (stereoWithSidechain (juce::AudioChannelSet::stereo())));
    }

    keyedFilter (processor, external);
    processor.prepareToPlay (rate, blockSize);
    return ProcessorRenderer (processor, blockSize).render (in);
}

// 9600 samples is 0.2 s at 48 kHz.
constexpr int keyedLength = 9600;
// The loud tone is 25 times the quiet one. The two keys use different seeds so they are not the
// same noise.
const auto quietTone = sine (keyedLength, 3000.0, rate, 0.02f);
const auto loudTone = sine (keyedLength, 3000.0, rate, 0.5f);
const auto loudKey = noise (keyedLength, 0.8f, 31);
const auto quietKey = noise (keyedLength, 0.01f, 32);
} // namespace

TEST (Keying, EachChannelIsKeyedByItsOwnInput)
{
    const auto leftLoud = renderKeyed (false, { loudTone, quietTone, {}, {} });
    const auto leftQuiet = renderKeyed (false, { quietTone, quietTone, {}, {} });

    // Only the left input differs between the two renders, so any sample of the right output that
    // changed would be leakage from the left.
    EXPECT_EQ (leftLoud.right, leftQuiet.right) << "the right channel hears nothing of the left";
    // Each output is divided by its own input's level, so the check measures how far the filter
    // opened rather than how much louder the input was. The loud case must be more than 3 times
    // the quiet one.
    EXPECT_GT (rms (leftLoud.left, 4800) / rms (loudTone, 4800), 3.0f * rms (leftQuiet.left, 4800) / rms (quietTone, 4800))
        << "a loud left input opens the left filter";
}

TEST (Keying, EachChannelIsKeyedByItsOwnSidechainChannel)
{
    // The three renders differ in one sidechain channel at a time; the main inputs stay quiet
    // throughout.
    const auto leftKeyLoud = renderKeyed (true, { quietTone, quietTone, loudKey, quietKey });
    const auto leftKeyQuiet = renderKeyed (true, { quietTone, quietTone, quietKey, quietKey });
    const auto rightKeyLoud = renderKeyed (true, { quietTone, quietTone, quietKey, loudKey });

    // Bit-exact comparisons: a key that changes nothing on the other side leaves that side's
    // samples identical.
    EXPECT_EQ (leftKeyLoud.right, leftKeyQuiet.right) << "the left key does not reach the right channel";
    EXPECT_EQ (rightKeyLoud.left, leftKeyQuiet.left) << "the right key does not reach the left channel";
    // A loud key must lift its own side by more than 3 times over the quiet-key render.
    EXPECT_GT (rms (leftKeyLoud.left, 4800), 3.0f * rms (leftKeyQuiet.left, 4800));
    EXPECT_GT (rms (rightKeyLoud.right, 4800), 3.0f * rms (leftKeyQuiet.right, 4800));
}

// At 0.9999 and above the output is the wet signal alone; just below, the dry signal comes in
// with the equal-power weights.
TEST (DryWetThreshold, FullyWetFrom0p9999AndMixedBelow)
{
    constexpr int oversampling = 1;
    // The dry path lags the input by this many samples at this oversampling setting; the loop
    // below models the dry signal as the input shifted by it.
    constexpr size_t latency = 4;
    const auto length = blockSize * 8;
    const Signals in { noise (length, 0.5f, 41), noise (length, 0.5f, 42), {}, {} };

    // Each value gets a fresh processor with the same noise input, so the only difference between
    // renders is the mix.
    const auto renderAt = [&] (float dryWet)
    {
        ZeltoAudioProcessor processor;
        setPlain (processor, "OVERSAMPLING", (float) oversampling);
        setPlain (processor, "CUTOFF", 700.0f);
        processor.prepareToPlay (rate, blockSize);
        // The raw value: a host's normalised value snaps to the parameter's 0.001 steps.
        processor.parameters.getRawParameterValue ("DRY_WET")->store (dryWet);
        return ProcessorRenderer (processor, blockSize).render (in);
    };

    const auto wet = renderAt (1.0f);
    // The value 0.9999 must produce exactly the fully wet output, not merely a close one.
    EXPECT_EQ (renderAt (0.9999f).left, wet.left);

    const auto mixed = renderAt (0.9998f);
    // Equal power: wet is weighted by sin and dry by cos of the mix times pi / 2. At 0.9998 the
    // dry weight is about 3.1e-4 and the wet weight is within 5e-8 of 1, so the 1.0 render stands
    // in for the wet term.
    const auto angle = 0.9998f * juce::MathConstants<float>::halfPi;
    const auto wetWeight = std::sin (angle);
    const auto dryWeight = std::cos (angle);

    // With a 0.5-amplitude noise input, a dry weight of 3.1e-4 moves samples by far more than
    // float rounding, so the mixed render must differ from the wet one somewhere.
    bool differsFromWet = false;
    for (size_t n = 0; n < mixed.left.size(); ++n)
    {
        // Before the latency has elapsed, the dry contribution is silence.
        const auto dry = n < latency ? 0.0f : in.left[n - latency];
        ASSERT_NEAR (mixed.left[n], dry * dryWeight + wet.left[n] * wetWeight, 1.0e-6f) << "sample " << n;
        differsFromWet = differsFromWet || mixed.left[n] != wet.left[n];
    }

    EXPECT_TRUE (differsFromWet);
}
