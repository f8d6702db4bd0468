#include "ProcessBuffers.h"
#include "ZeltoClap.h"

using namespace ClapTestHost;

namespace
{
// The oversamplers' delays in host-rate samples: none at 1x, 4 at 2x, 6 at 4x.
constexpr uint32_t latencyFor[] = { 0, 4, 6 };

void processOneBlockWith (HostedPlugin& plugin, const InputEvents& events)
{
    ProcessBuffers buffers (plugin, 256, false);
    std::mt19937 random (9);
    OutputEvents out;
    buffers.fillInputsWithNoise (random, 256, 0.5f);
    ASSERT_EQ (plugin.process (buffers.block (256, 0, nullptr, events, out)), CLAP_PROCESS_CONTINUE);
}
} // namespace

TEST_F (ZeltoClapTest, ReportsNoLatencyBeforeAndAfterActivationAt1x)
{
    EXPECT_EQ (plugin->latency(), 0u);
    ASSERT_TRUE (plugin->activate (48000.0, 512));
    EXPECT_EQ (plugin->latency(), 0u);
    EXPECT_TRUE (plugin->host().latencyReports.empty());
    EXPECT_EQ (plugin->host().restartRequests.load(), 0);
}

// While active, a new oversampling factor arrives as automation on the audio thread. The
// processor announces the new latency on the main thread; the plug-in must then ask for a
// restart and report the figure once it is inactive, never while active.
class ZeltoClapLatencyTest : public ZeltoClapTest, public ::testing::WithParamInterface<TestHost::Options>
{
};

TEST_P (ZeltoClapLatencyTest, FollowsTheOversamplingFactorThroughARestart)
{
    plugin = makeInstance (GetParam());
    ASSERT_TRUE (plugin->isReady());
    ASSERT_TRUE (plugin->activate (48000.0, 512));
    auto& host = plugin->host();

    for (const int factor : { 1, 2, 0, 2 })
    {
        SCOPED_TRACE (factor);
        const auto reportsBefore = host.latencyReports.size();

        InputEvents events;
        events.addParameterValue (id ("OVERSAMPLING"), (double) factor);
        processOneBlockWith (*plugin, events);

        // Only the host's main loop (its timer or the plug-in's descriptors) delivers the news.
        ASSERT_TRUE (host.runMainLoopUntil ([&]
                                            { return plugin->honourRestartRequest(); },
                                            conditionDeadline))
            << "no restart was requested";

        EXPECT_EQ (plugin->latency(), latencyFor[factor]);
        ASSERT_EQ (host.latencyReports.size(), reportsBefore + 1);
        EXPECT_FALSE (host.latencyReports.back().whilePluginActive);
        EXPECT_TRUE (host.latencyReports.back().onMainThread);
    }

    EXPECT_EQ (host.mainThreadViolations.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (HostMainLoops,
                          ZeltoClapLatencyTest,
                          ::testing::Values (TestHost::Options { true, true, true },
                                             TestHost::Options { true, false, true },
                                             TestHost::Options { false, true, true }),
                          [] (const auto& info)
                          {
    if (info.param.timerSupport && info.param.posixFdSupport)
        return std::string ("TimerAndDescriptors");

    return std::string (info.param.timerSupport ? "TimerOnly" : "DescriptorsOnly");
});

TEST_F (ZeltoClapTest, ReportsALatencyChangeAtOnceWhileInactive)
{
    auto& host = plugin->host();

    for (const int factor : { 2, 1, 0 })
    {
        SCOPED_TRACE (factor);
        const auto reportsBefore = host.latencyReports.size();
        plugin->setParameter (id ("OVERSAMPLING"), (double) factor);

        EXPECT_EQ (plugin->latency(), latencyFor[factor]);
        ASSERT_EQ (host.latencyReports.size(), reportsBefore + 1);
        EXPECT_FALSE (host.latencyReports.back().whilePluginActive);
    }

    // Re-selecting the current factor reports nothing.
    plugin->setParameter (id ("OVERSAMPLING"), 0.0);
    EXPECT_EQ (host.latencyReports.size(), 3u);
    EXPECT_EQ (host.restartRequests.load(), 0);
}

TEST_F (ZeltoClapTest, ALoadedStateBringsItsLatency)
{
    auto source = makeInstance();
    source->setParameter (id ("OVERSAMPLING"), 2.0);
    const auto saved = source->saveState();
    ASSERT_TRUE (saved.has_value());

    ASSERT_TRUE (plugin->loadState (*saved));
    EXPECT_EQ (plugin->latency(), 6u);
    ASSERT_EQ (plugin->host().latencyReports.size(), 1u);

    // Loaded while active: the host restarts the plug-in to take the new figure.
    auto active = makeInstance();
    ASSERT_TRUE (active->activate (44100.0, 512));
    ASSERT_TRUE (active->loadState (*saved));
    ASSERT_TRUE (active->honourRestartRequest());
    EXPECT_EQ (active->latency(), 6u);
    ASSERT_EQ (active->host().latencyReports.size(), 1u);
    EXPECT_FALSE (active->host().latencyReports.back().whilePluginActive);
}
