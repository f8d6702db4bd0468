#include "ZeltoClap.h"

using namespace ClapTestHost;

TEST_F (ZeltoClapTest, ServesTheFrameworksLoopFromTheHostsMainThreadAndCleansUp)
{
    auto& host = plugin->host();

    // One 20 ms timer, and the framework's descriptors (at least its message queue).
    ASSERT_EQ (host.timers.size(), 1u);
    EXPECT_EQ (host.timers.begin()->second, 20u);
    EXPECT_FALSE (host.descriptors.empty());

    for (const auto& [fd, flags] : host.descriptors)
        EXPECT_EQ (flags, (clap_posix_fd_flags_t) CLAP_POSIX_FD_READ) << fd;

    // The host's loop calls the timer again and again.
    EXPECT_TRUE (host.runMainLoopUntil ([&]
                                        { return host.timerCallbacks >= 3; },
                                        conditionDeadline));

    // A second instance has its own registrations with its own host.
    auto second = makeInstance();
    EXPECT_EQ (second->host().timers.size(), 1u);
    EXPECT_EQ (second->host().descriptors.size(), host.descriptors.size());
    second->destroy();
    EXPECT_TRUE (second->host().timers.empty());
    EXPECT_TRUE (second->host().descriptors.empty());

    plugin->destroy();
    EXPECT_TRUE (host.timers.empty());
    EXPECT_TRUE (host.descriptors.empty());
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
    EXPECT_EQ (second->host().mainThreadViolations.load(), 0);
}

TEST_F (ZeltoClapTest, WorksWithAHostThatOffersNeitherTimersNorDescriptors)
{
    auto bare = makeInstance (TestHost::Options { false, false, true });
    ASSERT_TRUE (bare->isReady());
    EXPECT_TRUE (bare->host().timers.empty());
    EXPECT_TRUE (bare->host().descriptors.empty());

    // Everything on the main thread still works: a change while inactive is reported at once.
    bare->setParameter (id ("OVERSAMPLING"), 1.0);
    EXPECT_EQ (bare->latency(), 4u);
    EXPECT_EQ (bare->host().latencyReports.size(), 1u);
}
