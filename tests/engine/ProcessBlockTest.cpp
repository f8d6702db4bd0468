/*
 * Drives ZeltoAudioProcessor::processBlock end to end and checks exact or near-exact sample
 * results. The areas covered are dry latency and gain, equal-power dry/wet weights, wet filtering,
 * latency after an oversampling switch, keying by sidechain layout, channel isolation, sameness
 * across instances and block sizes, empty and unprepared blocks, NaN parameters, host bypass, and
 * heap allocation. Processor applies a configuration and then prepares at 48 kHz with 256-sample
 * blocks. ProcessorRenderer feeds the signals block by block, with hooks for parameter changes and
 * bypass. expectDelayedCopy demands bit-exact equality with a delayed, scaled input.
 */
#include "support/AllocationCounter.h"
#include "support/AudioHelpers.h"
#include "support/EngineSetups.h"
#include "support/ProcessorRenderer.h"
#include "support/TempoPlayHead.h"

#include <gtest/gtest.h>
#include <thread>

using namespace ProcessorHelpers;
using namespace AudioHelpers;
using namespace EngineSetups;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// The sum of the two dB values as a linear gain. For example, drive 6 and output -3 give
// 10^(3/20), about 1.413.
float dryGain (float outputDb, float driveDb) { return std::pow (10.0f, (outputDb + driveDb) / 20.0f); }

// Adjacent seeds make left and right differ, so a channel swap would be caught. Both sidechain
// channels stay empty.
Signals stereoNoise (int numSamples, juce::int64 seed = 1)
{
    return { noise (numSamples, 0.5f, seed), noise (numSamples, 0.5f, seed + 1), {}, {} };
}

// The configuration runs before prepareToPlay, so parameters are in place when the processor is
// prepared.
struct Processor
{
    explicit Processor (std::function<void (ZeltoAudioProcessor&)> configure = {})
    {
        if (configure)
            configure (processor);
        processor.prepareToPlay (rate, blockSize);
    }

    // The render block size may differ from the prepared one; some tests feed larger or smaller
    // blocks on purpose.
    Rendered render (const Signals& in, int size = blockSize)
    {
        ProcessorRenderer renderer (processor, size);
        return renderer.render (in);
    }

    ZeltoAudioProcessor processor;
};

// Exact equality: the first delay samples must be exactly zero and every later one the exact
// scaled input.
void expectDelayedCopy (const std::vector<float>& out, const std::vector<float>& in, int delay, float gain, const std::string& what)
{
    for (size_t n = 0; n < out.size(); ++n)
    {
        const auto expected = n < (size_t) delay ? 0.0f : in[n - (size_t) delay] * gain;
        ASSERT_EQ (out[n], expected) << what << " at sample " << n;
    }
}
} // namespace

TEST (ProcessBlock, FullyDryIsTheInputDelayedByTheLatencyTimesTheDryGain)
{
    struct Case
    {
        int oversampling;
        float driveDb, outputDb;
    };

    // The cases include drive and output pairs that cancel and pairs that do not, and every
    // oversampling setting. Fully dry output must still carry both gains.
    const Case cases[] = {
        { 0, 0.0f, 0.0f },
        { 1, 0.0f, 0.0f },
        { 2, 0.0f, 0.0f },
        { 0, 6.0f, -3.0f },
        { 1, -20.0f, 20.0f },
        { 2, 12.5f, 4.0f },
    };

    const auto in = stereoNoise (5000);

    for (const auto& c : cases)
    {
        Processor p ([&] (auto& proc)
                     {
            setPlain (proc, "OVERSAMPLING", (float) c.oversampling);
            setPlain (proc, "DRY_WET", 0.0f);
            setPlain (proc, "DRIVE", c.driveDb);
            setPlain (proc, "OUTPUT", c.outputDb);
            // Nonlinearity at its maximum must leave the fully dry output an exact scaled copy.
            setPlain (proc, "NONLINEARITY", 1.0f); });

        const auto out = p.render (in);
        const auto what = "oversampling " + std::to_string (c.oversampling);
        EXPECT_EQ (p.processor.getLatencySamples(), latencyFor[c.oversampling]) << what;
        expectDelayedCopy (out.left, in.left, latencyFor[c.oversampling], dryGain (c.outputDb, c.driveDb), what);
        expectDelayedCopy (out.right, in.right, latencyFor[c.oversampling], dryGain (c.outputDb, c.driveDb), what);
    }
}

TEST (ProcessBlock, HalfWetWeighsDryAndWetEquallyByCosineOfAQuarterPi)
{
    const auto in = stereoNoise (4096, 7);

    for (int oversampling : { 0, 1, 2 })
    {
        const auto configure = [&] (float dryWet)
        {
            return [=] (ZeltoAudioProcessor& proc)
            {
                setPlain (proc, "OVERSAMPLING", (float) oversampling);
                setPlain (proc, "CUTOFF", 800.0f);
                setPlain (proc, "DRIVE", 3.0f);
                setPlain (proc, "DRY_WET", dryWet);
                };
        };

        // Three processors with identical settings except the mix, so the half-mix render can be
        // checked against the other two.
        Processor wet (configure (1.0f)), dry (configure (0.0f)), half (configure (0.5f));
        const auto wetOut = wet.render (in);
        const auto dryOut = dry.render (in);
        const auto halfOut = half.render (in);

        const auto weight = std::cos (juce::MathConstants<float>::pi / 4.0f);
        ASSERT_NEAR (weight, 0.70710678f, 1.0e-6f);

        for (size_t n = 0; n < in.left.size(); ++n)
        {
            // At a mix of 0.5, both equal-power weights are cos(pi/4); the tolerance is 2e-6.
            ASSERT_NEAR (halfOut.left[n], weight * dryOut.left[n] + weight * wetOut.left[n], 2.0e-6f) << oversampling << " " << n;
            ASSERT_NEAR (halfOut.right[n], weight * dryOut.right[n] + weight * wetOut.right[n], 2.0e-6f) << oversampling << " " << n;
        }
    }
}

TEST (ProcessBlock, FullyWetIsTheFilteredSignalAlone)
{
    // A 5 kHz tone far above a 200 Hz low-pass cutoff: fully wet, almost nothing is left of it.
    Processor p ([] (auto& proc)
                 {
        setPlain (proc, "CUTOFF", 200.0f);
        setPlain (proc, "DRY_WET", 1.0f); });

    const auto tone = sine (9600, 5000.0, rate, 0.1f);
    const auto out = p.render ({ tone, tone, {}, {} });

    // The tone must come out more than 50 dB below its input level.
    EXPECT_LT (decibels (rms (out.left, 4800) / rms (tone, 4800)), -50.0f);
}

TEST (ProcessBlock, AfterAnOversamplingSwitchTheFirstLatencyManyDrySamplesAreSilent)
{
    const auto in = stereoNoise (blockSize * 12, 3);

    Processor p ([] (auto& proc)
                 { setPlain (proc, "DRY_WET", 0.0f); });

    // 1x for four blocks, then 2x for four, then 4x for four.
    ProcessorRenderer renderer (p.processor, blockSize);
    // The hook runs before each block; blocks 4 and 8 switch the oversampling up.
    renderer.beforeBlock = [&] (int start)
    {
        if (start == blockSize * 4)
            setPlain (p.processor, "OVERSAMPLING", 1.0f);
        if (start == blockSize * 8)
            setPlain (p.processor, "OVERSAMPLING", 2.0f);
    };

    const auto out = renderer.render (in);

    for (int segment = 0; segment < 3; ++segment)
    {
        const auto start = (size_t) (segment * blockSize * 4);
        const auto latency = latencyFor[segment];

        for (size_t n = start; n < start + (size_t) blockSize * 4; ++n)
        {
            // In each segment the first latency samples are exactly silent, so the dry delay
            // restarts empty after a switch rather than replaying samples from before it.
            const auto expected = n < start + (size_t) latency ? 0.0f : in.left[n - (size_t) latency];
            ASSERT_EQ (out.left[n], expected) << "segment " << segment << " sample " << n;
        }
    }
}

TEST (ProcessBlock, ExternalKeyingFollowsTheSidechainThatIsThere)
{
    const int length = 9600;
    const auto tone = sine (length, 3000.0, rate, 0.05f);
    const auto loudKey = noise (length, 1.0f, 11);
    const std::vector<float> silence ((size_t) length, 0.0f);

    const auto renderWith = [&] (const juce::AudioChannelSet& sidechain, bool external, const Signals& in)
    {
        Processor p ([&] (auto& proc)
                     {
            // An assertion inside the configure lambda stops only that lambda; the render still
            // runs if the layout is refused.
            ASSERT_TRUE (proc.setBusesLayout (stereoWithSidechain (sidechain)));
            keyedFilter (proc, external); });
        return p.render (in);
    };

    const Signals quietMainLoudSidechainLeft { tone, tone, loudKey, silence };
    const Signals quietMainLoudSidechainRight { tone, tone, silence, loudKey };

    const auto internal = renderWith (juce::AudioChannelSet::stereo(), false, quietMainLoudSidechainLeft);
    const auto disabled = renderWith (juce::AudioChannelSet::disabled(), true, { tone, tone, {}, {} });
    const auto mono = renderWith (juce::AudioChannelSet::mono(), true, quietMainLoudSidechainLeft);
    const auto stereoRight = renderWith (juce::AudioChannelSet::stereo(), true, quietMainLoudSidechainRight);

    // Level in dB over a window chosen by half the length.
    const auto level = [&] (const std::vector<float>& s)
    { return decibels (rms (s, (size_t) length / 2)); };

    // Without a side-chain, "External" keys each channel from its own input, as "Internal" does.
    EXPECT_EQ (disabled.left, internal.left);
    EXPECT_EQ (disabled.right, internal.right);

    // A mono side-chain keys both channels: both open far beyond the self-keyed filter.
    EXPECT_EQ (mono.left, mono.right);
    EXPECT_GT (level (mono.left), level (internal.left) + 10.0f);

    // A stereo side-chain keys each channel from its own side: only the right one opens, and
    // the left, keyed by silence, stays more closed than when keyed by its own input.
    EXPECT_GT (level (stereoRight.right), level (stereoRight.left) + 10.0f);
    EXPECT_LT (level (stereoRight.left), level (internal.left) - 10.0f);
}

TEST (ProcessBlock, InputOnTheLeftOnlyLeavesTheRightSilent)
{
    const auto in = noise (4096, 0.8f, 5);
    const std::vector<float> silence (in.size(), 0.0f);

    for (int oversampling : { 0, 1, 2 })
        for (float dryWet : { 1.0f, 0.5f })
        {
            Processor p ([&] (auto& proc)
                         {
                setPlain (proc, "OVERSAMPLING", (float) oversampling);
                setPlain (proc, "DRY_WET", dryWet);
                setPlain (proc, "LFO_INTENSITY", 1.0f);
                setPlain (proc, "NONLINEARITY", 1.0f); });

            const auto out = p.render ({ in, silence, {}, {} });
            // The right output must be exactly silent even with full LFO, full nonlinearity and
            // both mixes.
            EXPECT_EQ (out.right, silence) << oversampling << " " << dryWet;
            EXPECT_GT (rms (out.left), 0.01f);
        }
}

TEST (ProcessBlock, TwoInstancesFedTheSameInputGiveTheSameOutput)
{
    const auto in = stereoNoise (8192, 21);
    const auto configure = [] (ZeltoAudioProcessor& proc)
    {
        setPlain (proc, "OVERSAMPLING", 2.0f);
        setPlain (proc, "SLOPE", 1.0f);
        setPlain (proc, "NONLINEARITY", 0.6f);
        setPlain (proc, "LFO_WAVEFORM", 5.0f);
        setPlain (proc, "LFO_INTENSITY", 0.8f);
        setPlain (proc, "LFO_SPEED", 9.0f);
        setPlain (proc, "ENV_INTENSITY", -0.5f);
        setPlain (proc, "DRY_WET", 0.7f);
    };

    Processor a (configure), b (configure);
    const auto outA = a.render (in);
    // The second instance is fed blocks of 100 instead of 256, so the equality below also proves
    // the output does not depend on block size.
    const auto outB = b.render (in, 100);

    EXPECT_EQ (outA.left, outB.left);
    EXPECT_EQ (outA.right, outB.right);
    EXPECT_TRUE (allFinite (outA.left) && allFinite (outA.right));
}

TEST (ProcessBlock, AnEmptyBlockIsHarmless)
{
    Processor p;
    setPlain (p.processor, "OVERSAMPLING", 2.0f);

    // Four channels with zero samples.
    juce::AudioBuffer<float> empty (4, 0);
    juce::MidiBuffer midi;
    p.processor.processBlock (empty, midi);

    // The empty block still applies the oversampling change: 6 samples of latency are reported
    // afterwards.
    EXPECT_EQ (p.processor.getLatencySamples(), 6);

    const auto in = stereoNoise (1024);
    const auto out = p.render (in);
    EXPECT_TRUE (allFinite (out.left));
}

TEST (ProcessBlock, BeforePrepareTheOutputIsSilent)
{
    ZeltoAudioProcessor processor;
    // No prepareToPlay is called before this block.
    juce::AudioBuffer<float> buffer (4, 128);
    for (int channel = 0; channel < 4; ++channel)
        buffer.copyFrom (channel, 0, noise (128, 0.5f, channel).data(), 128);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // Only the two main channels are checked; the sidechain channels are not.
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < 128; ++n)
            ASSERT_EQ (buffer.getSample (channel, n), 0.0f);
}

TEST (ProcessBlock, ABlockLongerThanPreparedIsProcessedInPreparedPieces)
{
    const auto in = stereoNoise (blockSize * 8 + 77, 9);
    const auto configure = [] (ZeltoAudioProcessor& proc)
    {
        setPlain (proc, "OVERSAMPLING", 2.0f);
        setPlain (proc, "DRY_WET", 0.5f);
        setPlain (proc, "LFO_INTENSITY", 0.5f);
    };

    Processor oversized (configure), regular (configure);
    // 773-sample blocks against a prepared size of 256 must give the same samples as regular
    // 256-sample blocks.
    const auto big = oversized.render (in, blockSize * 3 + 5);
    const auto normal = regular.render (in, blockSize);

    EXPECT_EQ (big.left, normal.left);
    EXPECT_EQ (big.right, normal.right);
}

// A value that is not a finite number, from automation, a state or a preset, must never reach
// the DSP: the block reads the parameter's default instead.
TEST (ProcessBlock, NonFiniteParameterValuesReadAsTheirDefaults)
{
    const char* ids[] = { "CUTOFF", "RESONANCE", "MIX", "DRIVE", "OUTPUT", "NONLINEARITY", "SLOPE", "OVERSAMPLING", "LFO_SPEED", "LFO_SPEED_IDX", "LFO_INTENSITY", "ENV_ATTACK", "ENV_RELEASE", "ENV_SENSITIVITY", "DRY_WET" };

    const auto in = stereoNoise (4096, 13);

    // Reference render for comparison; each NaN case below differs from it in one parameter only.
    Processor reference ([] (auto& proc)
                         { setPlain (proc, "LFO_SYNC", 0.0f); });
    const auto expected = reference.render (in);

    for (auto* id : ids)
    {
        // Only the parameter under test is given NaN; all others keep their defaults.
        Processor p ([&] (auto& proc)
                     { parameter (proc, id).setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN()); });

        // Continuous parameters let the NaN through to their raw value; the choices' own
        // snapping may stop it earlier.
        if (dynamic_cast<juce::AudioParameterFloat*> (&parameter (p.processor, id)) != nullptr)
        {
            ASSERT_TRUE (std::isnan (plain (p.processor, id))) << id;
        }

        const auto out = p.render (in);
        EXPECT_TRUE (allFinite (out.left) && allFinite (out.right)) << id;

        // The resonance default the DSP gets (0.707) is not the host's snapped 0.71, so only
        // the other parameters give exactly the reference output.
        if (juce::String (id) != "RESONANCE")
        {
            // Exact equality with the reference, left channel only.
            EXPECT_EQ (out.left, expected.left) << id;
        }
    }
}

TEST (ProcessBlock, HostBypassDelaysTheInputByTheLatencyThroughTheDryRing)
{
    const auto in = stereoNoise (blockSize * 16, 17);

    for (int oversampling : { 0, 1, 2 })
    {
        Processor p ([&] (auto& proc)
                     {
            setPlain (proc, "OVERSAMPLING", (float) oversampling);
            setPlain (proc, "DRY_WET", 0.0f); });

        // Bypass toggled every other block: the delayed signal runs on without a seam.
        ProcessorRenderer renderer (p.processor, blockSize);
        // Odd blocks are bypassed.
        renderer.bypassBlock = [] (int start)
        { return (start / blockSize) % 2 == 1; };

        const auto out = renderer.render (in);
        // Gain is 1 because drive and output stay at their defaults.
        expectDelayedCopy (out.left, in.left, latencyFor[oversampling], 1.0f, "oversampling " + std::to_string (oversampling));
    }
}

TEST (ProcessBlock, AllocatesNothingWhileProcessing)
{
    {
        // Checks that the counter sees a heap allocation at all; otherwise the zero counts below
        // would prove nothing.
        ScopedAllocationCount counterWorks;
        auto probe = std::make_unique<int> (1);
        ASSERT_EQ (counterWorks.allocations(), 1u);
    }

    Processor p ([] (auto& proc)
                 {
        setPlain (proc, "LFO_SYNC", 1.0f);
        setPlain (proc, "LFO_INTENSITY", 0.5f);
        setPlain (proc, "SC_SOURCE", 1.0f);
        setPlain (proc, "DRY_WET", 0.6f); });

    TempoPlayHead playHead;
    p.processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> buffer (4, blockSize);
    juce::MidiBuffer midi;
    const auto source = noise (blockSize, 0.5f, 2);

    // Every block also runs processBlockBypassed, so the bypass path is covered by the same count.
    const auto runBlocks = [&] (int count, bool changeSettings)
    {
        for (int block = 0; block < count; ++block)
        {
            for (int channel = 0; channel < 4; ++channel)
                buffer.copyFrom (channel, 0, source.data(), blockSize);

            if (changeSettings)
                setPlain (p.processor, "OVERSAMPLING", (float) (block % 3));

            p.processor.processBlock (buffer, midi);
            p.processor.processBlockBypassed (buffer, midi);
        }
    };

    // On the message thread, oversampling switches included (their latency is announced
    // synchronously here).
    {
        ScopedAllocationCount allocations;
        runBlocks (60, true);
        EXPECT_EQ (allocations.allocations(), 0u);
    }

    // On an audio thread of its own, as a host runs it.
    std::size_t audioThreadAllocations = 1;
    std::thread audio ([&]
                       {
        ScopedAllocationCount allocations;
        runBlocks (200, false);
        audioThreadAllocations = allocations.allocations(); });
    audio.join();
    EXPECT_EQ (audioThreadAllocations, 0u);

    // The play head is a local object, so the processor's pointer is cleared before the object is
    // destroyed.
    p.processor.setPlayHead (nullptr);
}
