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

// While active, a new oversampling factor arrives on the audio thread, as automation in a block
// or in a flush between blocks. The processor announces the new latency on the main thread; the
// plug-in must then ask for a restart, keep reporting the figure the host knows until the
// restart, and report the new one once it is inactive, never while active. Whatever main loop
// the host offers (a timer, descriptors, or neither, only the callbacks the plug-in asks for)
// must carry the news.
class ZeltoClapLatencyTest : public ZeltoClapTest, public ::testing::WithParamInterface<TestHost::Options>
{
};

TEST_P (ZeltoClapLatencyTest, FollowsTheOversamplingFactorThroughARestart)
{
    plugin = makeInstance (GetParam());
    ASSERT_TRUE (plugin->isReady());
    ASSERT_TRUE (plugin->activate (48000.0, 512));
    auto& host = plugin->host();
    uint32_t knownToHost = 0;
    bool inABlock = true;

    // 1x, 2x, 4x, then straight back to 1x, and 4x again.
    for (const int factor : { 1, 2, 0, 2 })
    {
        SCOPED_TRACE (factor);
        const auto reportsBefore = host.latencyReports.size();
        const auto restartsBefore = host.restartRequests.load();

        InputEvents events;
        events.addParameterValue (id ("OVERSAMPLING"), (double) factor);

        if (inABlock)
        {
            processOneBlockWith (*plugin, events);
        }
        else
        {
            OutputEvents out;
            plugin->flush (events, out);
        }

        inABlock = ! inABlock;

        ASSERT_TRUE (host.runMainLoopUntil ([&]
                                            { return host.restartRequests.load() > restartsBefore; },
                                            conditionDeadline))
            << "no restart was requested";

        EXPECT_EQ (plugin->latency(), knownToHost) << "the latency changed while active";
        EXPECT_EQ (host.latencyReports.size(), reportsBefore);

        ASSERT_TRUE (plugin->honourRestartRequest());
        knownToHost = latencyFor[factor];
        EXPECT_EQ (plugin->latency(), knownToHost);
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
                                             TestHost::Options { false, true, true },
                                             TestHost::Options { false, false, true }),
                          [] (const auto& info)
                          {
    if (info.param.timerSupport && info.param.posixFdSupport)
        return std::string ("TimerAndDescriptors");

    if (info.param.timerSupport)
        return std::string ("TimerOnly");

    return std::string (info.param.posixFdSupport ? "DescriptorsOnly" : "NeitherTimerNorDescriptors");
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
    EXPECT_EQ (active->latency(), 0u) << "the latency changed while active";
    ASSERT_TRUE (active->honourRestartRequest());
    EXPECT_EQ (active->latency(), 6u);
    ASSERT_EQ (active->host().latencyReports.size(), 1u);
    EXPECT_FALSE (active->host().latencyReports.back().whilePluginActive);
}
