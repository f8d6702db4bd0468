// The latency a host reads from Zelto.vst3 follows the oversampling factor. The plug-in
// announces a change from its own message thread; the host applies it when its message loop runs.

#include "HostedZelto.h"

namespace
{
struct FactorCase
{
    const char* factor;
    int latencySamples;
};

// Walked in this order on one instance, so that the figure rises and falls as a host sees it.
const FactorCase factorCases[] {
    { "2x", 4 },
    { "4x", 6 },
    { "1x", 0 },
    { "4x", 6 },
    { "2x", 4 },
};
} // namespace

using ZeltoLatencyTest = HostedZeltoTest;

TEST_F (ZeltoLatencyTest, FollowsEachSelectedOversamplingFactor)
{
    auto& oversampling = parameter ("Oversampling");

    for (const auto& step : factorCases)
    {
        SCOPED_TRACE (step.factor);

        Vst3Host::setParameterFromText (oversampling, step.factor);
        Vst3Host::processNoiseBlock (*instance, blockSize);

        Vst3Host::pumpMessagesUntil ([&]
                                     { return instance->getLatencySamples() == step.latencySamples; },
                                     Vst3Host::conditionTimeoutMs);

        EXPECT_EQ (oversampling.getCurrentValueAsText(), step.factor);
        EXPECT_EQ (instance->getLatencySamples(), step.latencySamples);
    }
}

TEST_F (ZeltoLatencyTest, ReportsTheLatencyOfAFactorSelectedBeforePreparing)
{
    instance->releaseResources();
    Vst3Host::setParameterFromText (parameter ("Oversampling"), "4x");
    instance->prepareToPlay (sampleRate, blockSize);
    Vst3Host::processNoiseBlock (*instance, blockSize);

    Vst3Host::pumpMessagesUntil ([&]
                                 { return instance->getLatencySamples() == 6; },
                                 Vst3Host::conditionTimeoutMs);
    EXPECT_EQ (instance->getLatencySamples(), 6);
}
