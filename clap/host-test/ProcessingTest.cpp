/*
 * Runs the plug-in's audio processing under conditions a host may create and checks that every
 * output sample stays finite and normal. A parameterised suite crosses four sample rates, four
 * block sizes, separate or in-place buffers, no transport or a playing one at 128 beats per
 * minute, and default or demanding settings. Each case is half noise, then half silence. Further
 * tests cover reset and reactivation, and that a reset gives the same output as a fresh
 * activation. They also cover a maximum block size far beyond any buffer and the refusal of
 * impossible activation settings.
 */
#include "ProcessBuffers.h"
#include "ZeltoClap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using namespace ClapTestHost;

namespace
{
// defaults leaves the instance untouched; demanding sets the values listed in applySettings.
enum class Settings
{
    defaults,
    demanding // every stage working hard: 4x oversampling, full resonance and drive, tempo-locked LFO, side-chain key
};

enum class Transport
{
    none,
    playingWithTempo
};

// Only demanding changes anything: eighteen parameters are set one by one through setParameter,
// for example OVERSAMPLING 2.0 for 4x and RESONANCE 10 at its top.
void applySettings (HostedPlugin& plugin, Settings settings)
{
    if (settings == Settings::defaults)
        return;

    const std::pair<const char*, double> values[] = {
        { "CUTOFF", 20000.0 },
        { "RESONANCE", 10.0 },
        { "MIX", 0.5 },
        { "DRIVE", 20.0 },
        { "OUTPUT", 20.0 },
        { "SLOPE", 1.0 },
        { "NONLINEARITY", 1.0 },
        { "OVERSAMPLING", 2.0 },
        { "DRY_WET", 0.5 },
        { "SC_SOURCE", 1.0 },
        { "LFO_WAVEFORM", 5.0 },
        { "LFO_SYNC", 1.0 },
        { "LFO_SPEED_IDX", 15.0 },
        { "LFO_INTENSITY", 1.0 },
        { "ENV_ATTACK", 1.0 },
        { "ENV_RELEASE", 10.0 },
        { "ENV_SENSITIVITY", 10.0 },
        { "ENV_INTENSITY", -1.0 },
    };

    for (const auto& [parameterId, value] : values)
        plugin.setParameter (ZeltoClap::parameterIdFor (parameterId), value);
}

// This is both the largest block size tested and the capacity given to activation and to the
// buffers, so no block exceeds either.
constexpr uint32_t maxFrames = 4096;

using ProcessingCase = std::tuple<double, uint32_t, bool, Transport, Settings>;
} // namespace

class ZeltoClapProcessingTest : public ZeltoClapTest, public ::testing::WithParamInterface<ProcessingCase>
{
};

// White noise, then silence (where decaying states would turn denormal), through every
// sample rate, block size, buffer arrangement and transport a host may use.
TEST_P (ZeltoClapProcessingTest, OutputStaysFiniteAndNormal)
{
    const auto [sampleRate, blockSize, inPlace, transportKind, settings] = GetParam();

    applySettings (*plugin, settings);
    ASSERT_TRUE (plugin->activate (sampleRate, maxFrames));

    ProcessBuffers buffers (*plugin, maxFrames, inPlace);
    std::mt19937 random (42);
    // A quarter second of audio, for example 12000 frames at 48 kHz; the first half is full-scale
    // noise and the rest is silence.
    const auto totalFrames = (uint32_t) (sampleRate * 0.25);
    InputEvents noEvents;
    ProcessBuffers::Findings worst;
    int failedBlocks = 0;

    plugin->onAudioThread ([&]
                           {
                               // done grows by whole blocks, so the last block may run past
                               // totalFrames. At 48 kHz with blocks of 512, 24 blocks cover 12288
                               // frames, which still fits because the buffers hold maxFrames.
                               for (uint32_t done = 0; done < totalFrames; done += blockSize)
                               {
                                   const bool noise = done < totalFrames / 2;

                                   if (noise)
                                       buffers.fillInputsWithNoise (random, blockSize, 1.0f);
                                   else
                                       buffers.fillInputsWithNoise (random, blockSize, 0.0f);

                                   // Beats since the start at 128 per minute: 24000 frames at 48
                                   // kHz is 0.5 s, or 1.0667 beats. The transport is built for
                                   // every block but passed only in the tempo cases.
                                   const auto beats = (double) done / sampleRate * 128.0 / 60.0;
                                   const auto transport = playingTransport (128.0, beats);
                                   OutputEvents out;
                                   // Steady time counts the frames processed so far.
                                   const auto block = buffers.block (blockSize,
                                                                     (int64_t) done,
                                                                     transportKind == Transport::none ? nullptr : &transport,
                                                                     noEvents,
                                                                     out);

                                   if (plugin->clap()->process (plugin->clap(), &block) != CLAP_PROCESS_CONTINUE)
                                       ++failedBlocks;

                                   // Only this block's frames are inspected; the counts are summed
                                   // over all blocks and the peak is the largest seen.
                                   const auto findings = buffers.inspectOutputs (blockSize);
                                   worst.nans += findings.nans;
                                   worst.infinities += findings.infinities;
                                   worst.denormals += findings.denormals;
                                   worst.peak = std::max (worst.peak, findings.peak);
                               } });

    EXPECT_EQ (failedBlocks, 0);
    EXPECT_EQ (worst.nans, 0u);
    EXPECT_EQ (worst.infinities, 0u);
    EXPECT_EQ (worst.denormals, 0u);
    // The peak leaves out non-finite and subnormal samples, so output that is only silence or only
    // bad samples fails here.
    EXPECT_GT (worst.peak, 0.0f) << "the plug-in passed no signal at all";
}

namespace
{
// Builds a readable test name from the parameters, for example
// "48000Hz_block17_inPlace_tempo_demanding".
std::string caseName (const ::testing::TestParamInfo<ProcessingCase>& info)
{
    const auto [rate, block, inPlace, transport, settings] = info.param;
    return std::to_string ((int) rate) + "Hz_block" + std::to_string (block)
           + (inPlace ? "_inPlace" : "_separate")
           + (transport == Transport::none ? "_noTransport" : "_tempo")
           + (settings == Settings::defaults ? "_defaults" : "_demanding");
}
} // namespace

// ::testing::Combine takes every combination: 4 × 4 × 2 × 2 × 2 = 128 cases.
INSTANTIATE_TEST_SUITE_P (RatesBlocksBuffersTransports,
                          ZeltoClapProcessingTest,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                                              ::testing::Values (1u, 17u, 512u, maxFrames),
                                              ::testing::Bool(),
                                              ::testing::Values (Transport::none, Transport::playingWithTempo),
                                              ::testing::Values (Settings::defaults, Settings::demanding)),
                          caseName);

TEST_F (ZeltoClapTest, ResetAndRestartKeepProcessing)
{
    ASSERT_TRUE (plugin->activate (48000.0, 512));
    ProcessBuffers buffers (*plugin, 512, false);
    std::mt19937 random (1);
    InputEvents events;

    // Three rounds of one block followed by a reset on the audio thread, with steady time moving
    // on by 512 each round.
    for (int round = 0; round < 3; ++round)
    {
        OutputEvents out;
        buffers.fillInputsWithNoise (random, 512, 0.5f);
        EXPECT_EQ (plugin->process (buffers.block (512, round * 512, nullptr, events, out)), CLAP_PROCESS_CONTINUE);
        EXPECT_TRUE (buffers.inspectOutputs (512).clean());
        plugin->onAudioThread ([&]
                               { plugin->clap()->reset (plugin->clap()); });
    }

    // After deactivation, a new activation at another rate and a smaller maximum, this time with
    // in-place buffers, must still process cleanly.
    plugin->deactivate();
    ASSERT_TRUE (plugin->activate (96000.0, 128));
    ProcessBuffers smaller (*plugin, 128, true);
    OutputEvents out;
    smaller.fillInputsWithNoise (random, 128, 0.5f);
    EXPECT_EQ (plugin->process (smaller.block (128, 0, nullptr, events, out)), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (smaller.inspectOutputs (128).clean());
}

// A host's reset leaves nothing of what was played: the same input then gives exactly what a
// freshly activated instance gives, and silence after a loud passage stays silent.
TEST_F (ZeltoClapTest, ResetGivesTheOutputOfAFreshActivation)
{
    constexpr uint32_t frames = 512;
    constexpr int blocks = 6;

    InputEvents ringingSettings;
    ringingSettings.addParameterValue (id ("OVERSAMPLING"), 2.0);
    ringingSettings.addParameterValue (id ("RESONANCE"), 9.0);
    ringingSettings.addParameterValue (id ("DRY_WET"), 0.5);

    // Renders the blocks after the given start: noise from the seed, or silence.
    const auto render = [&] (HostedPlugin& instance, ProcessBuffers& buffers, std::optional<unsigned> seed, const InputEvents& firstEvents)
    {
        // Events go with the first block only; with no seed the inputs are filled at level 0,
        // which is silence.
        std::vector<float> left;
        std::mt19937 random (seed.value_or (0));
        const InputEvents none;

        for (int block = 0; block < blocks; ++block)
        {
            OutputEvents out;
            buffers.fillInputsWithNoise (random, frames, seed.has_value() ? 0.5f : 0.0f);
            EXPECT_EQ (instance.process (buffers.block (frames, block * (int64_t) frames, nullptr, block == 0 ? firstEvents : none, out)),
                       CLAP_PROCESS_CONTINUE);
            // Only channel 0 of output port 0 is kept for comparison.
            left.insert (left.end(), buffers.outputChannel (0, 0), buffers.outputChannel (0, 0) + frames);
        }

        return left;
    };

    auto fresh = makeInstance();
    ASSERT_TRUE (fresh->activate (48000.0, frames));
    ProcessBuffers freshBuffers (*fresh, frames, false);
    // The reference output: a fresh instance that gets the settings with its first block of noise
    // from seed 42.
    const auto expected = render (*fresh, freshBuffers, 42u, ringingSettings);

    ASSERT_TRUE (plugin->activate (48000.0, frames));
    ProcessBuffers buffers (*plugin, frames, false);
    // Four blocks of full-scale noise from seed 7, with the settings sent in the first, so there
    // is processing state for the reset to clear.
    const auto loud = [&]
    {
        std::mt19937 random (7);
        InputEvents events = ringingSettings;
        for (int block = 0; block < 4; ++block)
        {
            OutputEvents out;
            buffers.fillInputsWithNoise (random, frames, 1.0f);
            plugin->process (buffers.block (frames, 0, nullptr, events, out));
            events.clear();
        }
    };

    loud();
    plugin->onAudioThread ([&]
                           { plugin->clap()->reset (plugin->clap()); });
    // After a reset, silence in must give exact zeros out, with no tail left from the loud
    // passage.
    const auto silence = render (*plugin, buffers, std::nullopt, InputEvents());
    EXPECT_EQ (*std::max_element (silence.begin(), silence.end(), [] (float a, float b)
                                  { return std::abs (a) < std::abs (b); }),
               0.0f);

    // The settings are already in force from the loud passes, so the final render can send no
    // events and still be compared with the reference, which got the settings with its first
    // block.
    loud();
    plugin->onAudioThread ([&]
                           { plugin->clap()->reset (plugin->clap()); });
    // The vectors compare exactly, so every sample must equal the fresh instance's output.
    EXPECT_EQ (render (*plugin, buffers, 42u, InputEvents()), expected);
}

TEST_F (ZeltoClapTest, AHugeMaximumBlockSizeCostsNothingAndLongBlocksAreProcessedWhole)
{
    // The largest maximum CLAP allows must not make the plug-in allocate for it.
    ASSERT_TRUE (plugin->activate (48000.0, (uint32_t) std::numeric_limits<int32_t>::max()));

    constexpr uint32_t frames = 20000;
    // The buffers hold only 20000 frames, far less than the maximum passed to activate.
    ProcessBuffers buffers (*plugin, frames, false);
    // Every output sample starts as NaN, so any sample the block leaves unwritten is counted as a
    // NaN.
    buffers.fillOutputsWith (std::numeric_limits<float>::quiet_NaN());
    std::mt19937 random (8);
    buffers.fillInputsWithNoise (random, frames, 0.5f);
    InputEvents none;
    OutputEvents out;

    EXPECT_EQ (plugin->process (buffers.block (frames, 0, nullptr, none, out)), CLAP_PROCESS_CONTINUE);
    const auto findings = buffers.inspectOutputs (frames);
    EXPECT_TRUE (findings.clean()) << "every output sample must be written";
    EXPECT_GT (findings.peak, 0.0f);
}

TEST_F (ZeltoClapTest, ActivationIsRefusedForImpossibleSettings)
{
    struct Case
    {
        const char* what;
        double sampleRate;
        uint32_t minFrames;
        uint32_t maxFrames;
    };

    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // Ten settings that must be refused: rates that are zero, negative, non-finite or below one
    // hertz, a maximum of 0 frames, and a minimum above the maximum.
    const Case cases[] = {
        { "a rate of 0", 0.0, 1, 512 },
        { "a negative rate", -48000.0, 1, 512 },
        { "a rate that is not a number", std::numeric_limits<double>::quiet_NaN(), 1, 512 },
        { "an infinite rate", infinity, 1, 512 },
        { "the smallest positive rate", std::numeric_limits<double>::denorm_min(), 1, 512 },
        { "a rate of 1e-38 Hz", 1.0e-38, 1, 512 },
        { "a rate of half a hertz", 0.5, 1, 512 },
        { "a negative infinite rate", -infinity, 1, 512 },
        { "blocks of at most 0 frames", 48000.0, 0, 0 },
        { "a smallest block larger than the largest", 48000.0, 1024, 512 },
    };

    for (const auto& [what, sampleRate, minFrames, maxFrames] : cases)
    {
        SCOPED_TRACE (what);
        // activate takes the rate, then the maximum block size, then the minimum.
        EXPECT_FALSE (plugin->activate (sampleRate, maxFrames, minFrames));
        plugin->deactivate(); // should one be accepted, the next cases still test something
    }

    // One hertz is the slowest rate taken.
    EXPECT_TRUE (plugin->activate (1.0, 512));
    plugin->deactivate();

    // Nothing of a refused activation stays: a sound one processes.
    ASSERT_TRUE (plugin->activate (48000.0, 512, 512));
    // The buffers match the 512-frame block that this activation fixes as both minimum and
    // maximum.
    ProcessBuffers buffers (*plugin, 512, false);
    std::mt19937 random (5);
    buffers.fillInputsWithNoise (random, 512, 0.5f);
    InputEvents none;
    OutputEvents out;
    EXPECT_EQ (plugin->process (buffers.block (512, 0, nullptr, none, out)), CLAP_PROCESS_CONTINUE);
    const auto findings = buffers.inspectOutputs (512);
    // Clean output with a nonzero peak shows that signal still passes after all the refused
    // activations.
    EXPECT_TRUE (findings.clean());
    EXPECT_GT (findings.peak, 0.0f);
}
