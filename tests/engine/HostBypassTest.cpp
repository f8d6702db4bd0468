/*
 * Renders two channels of noise through the processor while a host bypasses chosen blocks. This
 * runs for each bypass pattern and each oversampling choice. Every bypassed sample is checked
 * against the input shifted by the latency the processor reports for that choice; wet blocks are
 * not checked.
 */
#include "support/AudioHelpers.h"
#include "support/EngineSetups.h"
#include "support/ProcessorRenderer.h"

#include <gtest/gtest.h>

using namespace ProcessorHelpers;
using namespace EngineSetups;
using namespace AudioHelpers;

// Whatever the dry/wet amount and whatever ran before, the bypassed output is the input delayed
// by the reported latency, from the first bypassed sample on.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// One bypass pattern: the dry/wet amount held throughout, and which of numBlocks blocks of 256
// samples the host bypasses.
struct BypassCase
{
    const char* name;
    float dryWet;
    // Which blocks the host bypasses.
    bool (*bypassed) (int block);
    int numBlocks;
};

// Captureless lambdas convert to the bypassed function pointer.
const BypassCase cases[] = {
    { "FourFullyWetBlocksThenBypass", 1.0f, [] (int block)
      { return block >= 4; },
      12 },
    { "FourBarelyFullyWetBlocksThenBypass", 0.9999f, [] (int block)
      { return block >= 4; },
      12 },
    { "LongFullyWetRunBetweenTwoBypassedStretches", 1.0f, [] (int block)
      { return block < 4 || block >= 34; },
      40 },
    { "FullyWetAndBypassAlternatingEveryBlock", 1.0f, [] (int block)
      { return block % 2 == 1; },
      16 },
    { "HalfWetAndBypassAlternatingEveryBlock", 0.5f, [] (int block)
      { return block % 2 == 1; },
      16 },
};

class HostBypass : public ::testing::TestWithParam<std::tuple<BypassCase, int>>
{
};
} // namespace

TEST_P (HostBypass, PlaysTheInputDelayedByTheLatency)
{
    // The oversampling choice, 0 to 2, both selects the factor and indexes latencyFor.
    const auto& [c, oversampling] = GetParam();
    const auto length = blockSize * c.numBlocks;
    const Signals in { noise (length, 0.5f, 21), noise (length, 0.5f, 22), {}, {} };

    ZeltoAudioProcessor processor;
    setPlain (processor, "OVERSAMPLING", (float) oversampling);
    processor.prepareToPlay (rate, blockSize);

    // Set on the raw value: a host's normalised value snaps to the parameter's 0.001 steps.
    processor.parameters.getRawParameterValue ("DRY_WET")->store (c.dryWet);

    ProcessorRenderer renderer (processor, blockSize);
    // The renderer passes the first sample of each block; dividing by blockSize gives the block
    // number the pattern expects.
    renderer.bypassBlock = [&c = c] (int start)
    { return c.bypassed (start / blockSize); };
    const auto out = renderer.render (in);

    const auto delay = (size_t) latencyFor[oversampling];
    ASSERT_EQ (processor.getLatencySamples(), (int) delay);

    for (int block = 0; block < c.numBlocks; ++block)
    {
        if (! c.bypassed (block))
            continue;

        for (auto n = (size_t) (block * blockSize); n < (size_t) ((block + 1) * blockSize); ++n)
        {
            // The first delay samples of the stream have no earlier input, so a bypass from block
            // 0 must give exact zeros there.
            ASSERT_EQ (out.left[n], n < delay ? 0.0f : in.left[n - delay]) << "left, block " << block << ", sample " << n;
            ASSERT_EQ (out.right[n], n < delay ? 0.0f : in.right[n - delay]) << "right, block " << block << ", sample " << n;
        }
    }
}

namespace
{
std::string caseName (const ::testing::TestParamInfo<HostBypass::ParamType>& info)
{
    // Names read, for example, as FourFullyWetBlocksThenBypass_2x.
    static const char* const factors[] = { "1x", "2x", "4x" };
    return std::string (std::get<0> (info.param).name) + "_" + factors[std::get<1> (info.param)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Patterns, HostBypass, ::testing::Combine (::testing::ValuesIn (cases), ::testing::Values (0, 1, 2)), caseName);
