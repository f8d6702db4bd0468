#include "support/AllocationCounter.h"
#include "support/AudioHelpers.h"
#include "support/ProcessorRenderer.h"

#include <gtest/gtest.h>

using namespace ProcessorHelpers;
using namespace AudioHelpers;

// A host's reset (CLAP's reset, VST3's stop of processing) must leave nothing of what was
// played before: the same input then gives exactly what a freshly activated instance gives.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 128;

struct ResetCase
{
    int oversampling;
    int waveform; // sine and sample-and-hold carry state of their own
};

class Reset : public ::testing::TestWithParam<ResetCase>
{
protected:
    // Every stateful part in play: both filter stages driven hard, the LFO and the follower on
    // the cutoff, and half the dry signal through the latency ring.
    void configure (ZeltoAudioProcessor& processor) const
    {
        setPlain (processor, "OVERSAMPLING", (float) GetParam().oversampling);
        setPlain (processor, "LFO_WAVEFORM", (float) GetParam().waveform);
        setPlain (processor, "SLOPE", 1.0f);
        setPlain (processor, "CUTOFF", 800.0f);
        setPlain (processor, "RESONANCE", 6.0f);
        setPlain (processor, "NONLINEARITY", 0.6f);
        setPlain (processor, "DRIVE", 12.0f);
        setPlain (processor, "LFO_SPEED", 7.0f);
        setPlain (processor, "LFO_INTENSITY", 0.6f);
        setPlain (processor, "ENV_INTENSITY", 0.8f);
        setPlain (processor, "DRY_WET", 0.5f);
        processor.prepareToPlay (rate, blockSize);
    }
};
} // namespace

TEST_P (Reset, GivesTheOutputOfAFreshActivation)
{
    const auto length = blockSize * 40;
    const Signals in { noise (length, 0.4f, 5), noise (length, 0.4f, 6), {}, {} };
    const Signals loud { noise (blockSize * 7 + 37, 1.0f, 7), noise (blockSize * 7 + 37, 1.0f, 8), {}, {} };

    ZeltoAudioProcessor fresh;
    configure (fresh);
    const auto expected = ProcessorRenderer (fresh, blockSize).render (in);

    ZeltoAudioProcessor used;
    configure (used);
    ProcessorRenderer (used, blockSize).render (loud);
    used.reset();
    const auto actual = ProcessorRenderer (used, blockSize).render (in);

    for (size_t n = 0; n < expected.left.size(); ++n)
    {
        ASSERT_EQ (actual.left[n], expected.left[n]) << "left, sample " << n;
        ASSERT_EQ (actual.right[n], expected.right[n]) << "right, sample " << n;
    }
}

TEST_P (Reset, SilencesALoudFilterAtOnceWithoutAllocating)
{
    ZeltoAudioProcessor processor;
    configure (processor);
    ProcessorRenderer (processor, blockSize).render ({ noise (blockSize * 8, 1.0f, 9), noise (blockSize * 8, 1.0f, 10), {}, {} });

    {
        ScopedAllocationCount allocations;
        processor.reset();
        EXPECT_EQ (allocations.allocations(), 0u);
    }

    const std::vector<float> silence ((size_t) blockSize * 4, 0.0f);
    const auto out = ProcessorRenderer (processor, blockSize).render ({ silence, silence, {}, {} });

    for (size_t n = 0; n < out.left.size(); ++n)
    {
        ASSERT_EQ (out.left[n], 0.0f) << "sample " << n;
        ASSERT_EQ (out.right[n], 0.0f) << "sample " << n;
    }
}

namespace
{
std::string caseName (const ::testing::TestParamInfo<ResetCase>& info)
{
    static const char* const factors[] = { "1x", "2x", "4x" };
    return std::string (factors[info.param.oversampling]) + (info.param.waveform == 1 ? "_Sine" : "_SampleAndHold");
}

const ResetCase resetCases[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 0, 5 }, { 1, 5 }, { 2, 5 } };
} // namespace

INSTANTIATE_TEST_SUITE_P (FactorsAndShapes, Reset, ::testing::ValuesIn (resetCases), caseName);
