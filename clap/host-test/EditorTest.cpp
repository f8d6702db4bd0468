/*
 * Checks the wrapper's CLAP GUI extension through the fixture module: embedding into an X11 window
 * owned by the host, the editor asking the host for room when it grows, and edits the editor makes
 * by itself reaching the host. ClapEditorTest loads the fixture into the EmbeddedEditorTest base,
 * and each test then drives the instance through plugin, gui and plugin->host(). Edits leave
 * through flush while inactive and through process while active. The parameterised suite checks
 * one more case: when the host's output list is missing or refuses every event, the host is asked
 * to rescan the values instead.
 */
#include "EmbeddedEditorTest.h"
#include "HostedPlugin.h"
#include "ProcessBuffers.h"
#include "ZeltoClap.h"

#include <X11/Xlib.h>
#include <algorithm>

using namespace ClapTestHost;

// What Zelto's editor never does, driven through the fixture module: the same wrapper around a
// small processor with a resizable editor (200 x 100 to 800 x 400, opening at 400 x 200) that
// drags its "GAIN" once soon after opening and grows to 600 x 300 when "SIZE" becomes "Large":
// an editor that asks the host for room, and changes an editor makes by itself.
class ClapEditorTest : public EmbeddedEditorTest
{
protected:
    // A failed assertion inside loadModule only returns from it, but gtest skips the test body
    // after a fatal failure in SetUp, so no test runs without a ready instance and its GUI
    // extension.
    void SetUp() override { loadModule (ZELTO_CLAP_FIXTURE_MODULE); }
};

TEST_F (ClapEditorTest, EmbedsInTheHostsWindowAndAsksTheHostWhenItGrows)
{
    // With no X display there is nothing to embed into, so the test is skipped rather than failed.
    // The parent is larger than the editor's 800 x 400 maximum.
    if (! openParentWindow (1600, 1000))
        GTEST_SKIP() << "no X display";

    ASSERT_TRUE (embedEditor());

    auto& host = plugin->host();
    // Polls the X server on each turn of the host's main loop until the parent's child window
    // reports the opening size, or until conditionDeadline passes.
    const bool embedded = host.runMainLoopUntil ([&]
                                                 { return embeddedWindowSize() == std::make_pair (400, 200); },
                                                 conditionDeadline);
    EXPECT_TRUE (embedded) << "the editor's window did not appear in the host's window at 400 x 200";

    // The editor grows by itself after the host sets "SIZE": the host is asked for the room.
    plugin->setParameter (ZeltoClap::parameterIdFor ("SIZE"), 1.0);
    // The request is awaited on the main loop rather than checked at once. resizeRequests records
    // each size the plug-in asked for, and the last one must be the Large size.
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        { return ! host.resizeRequests.empty(); },
                                        conditionDeadline));
    EXPECT_EQ (host.resizeRequests.back(), std::make_pair (600u, 300u));
    // The extension's own reported size must agree with what it asked for, and the X window must
    // then follow it.
    EXPECT_EQ (size(), std::make_pair (600u, 300u));
    EXPECT_TRUE (host.runMainLoopUntil ([&]
                                        { return embeddedWindowSize() == std::make_pair (600, 300); },
                                        conditionDeadline));

    // Hiding and showing again must both succeed after a resize. destroy must then take the child
    // window out of the parent, which the next wait checks.
    EXPECT_TRUE (gui->hide (plugin->clap()));
    EXPECT_TRUE (gui->show (plugin->clap()));
    gui->destroy (plugin->clap());

    EXPECT_TRUE (host.runMainLoopUntil ([&]
                                        { return ! embeddedWindowSize().has_value(); },
                                        conditionDeadline))
        << "the editor's window outlived the editor";
    // Counts the host callbacks that the plug-in made off the main thread during the test.
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
}

// What the editor changes reaches the host as output events, a drag framed as one gesture.
TEST_F (ClapEditorTest, EditorChangesReachTheHostThroughFlush)
{
    // The editor is created without a parent. Its drag of GAIN soon after creation shows up as a
    // flush request to the host, which the loop waits for.
    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));
    auto& host = plugin->host();
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        { return host.flushRequests.load() > 0; },
                                        conditionDeadline));
    // Asking for the flush must not have gone through the host's audio-thread request path.
    EXPECT_EQ (host.requestsFromAudioThread.load(), 0);

    InputEvents none;
    OutputEvents out;
    // The instance is inactive, so flush is where the pending edits come out. The input list is
    // empty, so only the editor's own events appear.
    plugin->flush (none, out);

    const auto gain = ZeltoClap::parameterIdFor ("GAIN");
    const auto events = out.parameterEvents();
    // Expected order: gesture begin, 0.25, 0.75, gesture end.
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (events[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_DOUBLE_EQ (events[1].value, 0.25);
    EXPECT_EQ (events[2].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_DOUBLE_EQ (events[2].value, 0.75);
    EXPECT_EQ (events[3].type, CLAP_EVENT_PARAM_GESTURE_END);

    for (const auto& event : events)
        EXPECT_EQ (event.id, gain);

    // The plug-in's own value ends at the drag's last value.
    EXPECT_EQ (plugin->value (gain), 0.75);

    // Sent once only.
    OutputEvents again;
    // A second flush finds nothing pending, so edits are handed over once and not replayed.
    plugin->flush (none, again);
    EXPECT_EQ (again.size(), 0u);
    gui->destroy (plugin->clap());
}

TEST_F (ClapEditorTest, EditorChangesReachTheHostThroughProcessWhileActive)
{
    // Once active at 48 kHz with blocks of up to 256, the same edits must travel out through
    // process instead of flush.
    ASSERT_TRUE (plugin->activate (48000.0, 256));
    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));
    auto& host = plugin->host();
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        { return host.flushRequests.load() > 0; },
                                        conditionDeadline));

    ProcessBuffers buffers (*plugin, 256, true);
    InputEvents none;
    OutputEvents out;
    // One block carries the whole gesture. Only its framing is checked here, because the values
    // were already checked through flush.
    ASSERT_EQ (plugin->process (buffers.block (256, 0, nullptr, none, out)), CLAP_PROCESS_CONTINUE);

    const auto events = out.parameterEvents();
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (events.back().type, CLAP_EVENT_PARAM_GESTURE_END);
    gui->destroy (plugin->clap());
}

// A host without timers or descriptors that keeps processing on its audio thread: the editor's
// timer (posted by the framework's timer thread) must still run and its drag reach the host.
TEST_F (ClapEditorTest, EditorChangesReachAHostWithoutTimersOrDescriptorsThatKeepsProcessing)
{
    // A second instance from the same module, with its own host. gui is the extension table taken
    // from the fixture's instance, called here with bare's clap pointer.
    HostedPlugin bare (*module, ZeltoClap::pluginId, TestHost::Options { false, false, true });
    ASSERT_TRUE (bare.isReady());
    ASSERT_TRUE (bare.activate (48000.0, 256));
    ASSERT_TRUE (gui->create (bare.clap(), CLAP_WINDOW_API_X11, false));

    auto& host = bare.host();
    ProcessBuffers buffers (bare, 256, true);
    std::vector<OutputEvents::ParameterEvent> received;

    // Each main-loop turn processes one block and keeps whatever parameter events it produced, so
    // the drag may arrive spread over several blocks. The loop stops once four have accumulated.
    const auto processOneBlock = [&]
    {
        InputEvents none;
        OutputEvents out;
        EXPECT_EQ (bare.process (buffers.block (256, 0, nullptr, none, out)), CLAP_PROCESS_CONTINUE);

        for (const auto& event : out.parameterEvents())
            received.push_back (event);

        return received.size() >= 4;
    };

    ASSERT_TRUE (host.runMainLoopUntil (processOneBlock, conditionDeadline)) << "the editor's drag never reached the host";
    // Exactly four, so a repeated or extra event fails here even though the loop stopped at four
    // or more.
    ASSERT_EQ (received.size(), 4u);
    EXPECT_EQ (received.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_DOUBLE_EQ (received[2].value, 0.75);
    EXPECT_EQ (received.back().type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
    gui->destroy (bare.clap());
}

// Changes the host gives no room for are not dropped silently: the host is asked to read every
// value again.
enum class OutputRoute
{
    // The four ways out: flush or process, each with either no output list (null) or a list that
    // refuses every push.
    flushWithoutQueue,
    flushIntoFullQueue,
    processWithoutQueue,
    processIntoFullQueue
};

class ClapEditorOutputTest : public ClapEditorTest, public ::testing::WithParamInterface<OutputRoute>
{
};

TEST_P (ClapEditorOutputTest, ChangesTheHostCouldNotTakeMakeItRescanTheValues)
{
    const auto route = GetParam();
    // Both process routes need an active instance. Both flush routes run inactive.
    const bool inProcess = route == OutputRoute::processWithoutQueue || route == OutputRoute::processIntoFullQueue;
    const bool withoutQueue = route == OutputRoute::flushWithoutQueue || route == OutputRoute::processWithoutQueue;

    if (inProcess)
        ASSERT_TRUE (plugin->activate (48000.0, 256));

    ASSERT_TRUE (gui->create (plugin->clap(), CLAP_WINDOW_API_X11, false));
    auto& host = plugin->host();
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        { return host.flushRequests.load() > 0; },
                                        conditionDeadline));
    // No rescan may exist before the edits are offered, so any rescan seen later comes from the
    // refused output.
    ASSERT_TRUE (host.parameterRescans.empty());

    InputEvents none;
    OutputEvents full (true);
    // out is null for the routes without a queue, otherwise the list that refuses everything.
    const auto* out = withoutQueue ? nullptr : full.list();

    if (inProcess)
    {
        ProcessBuffers buffers (*plugin, 256, true);
        OutputEvents unused;
        // The block is built around a throwaway list and its out_events then replaced, so process
        // sees the route's null or refusing list.
        auto block = buffers.block (256, 0, nullptr, none, unused);
        block.out_events = out;
        ASSERT_EQ (plugin->process (block), CLAP_PROCESS_CONTINUE);
    }
    else
    {
        plugin->flush (none, out);
    }

    // The rescan may be asked for on a later main-loop turn, so it is polled for. Any recorded
    // request whose flags include CLAP_PARAM_RESCAN_VALUES counts.
    EXPECT_TRUE (host.runMainLoopUntil ([&]
                                        { return std::any_of (host.parameterRescans.begin(),
                                                              host.parameterRescans.end(),
                                                              [] (uint32_t flags)
                                                              { return (flags & CLAP_PARAM_RESCAN_VALUES) != 0; }); },
                                        conditionDeadline))
        << "the host was not asked to rescan the values";

    // What the rescan reads is the value the editor set.
    EXPECT_EQ (plugin->value (ZeltoClap::parameterIdFor ("GAIN")), 0.75);
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
    gui->destroy (plugin->clap());
}

// Names each instance after its route, e.g.
// Routes/ClapEditorOutputTest.ChangesTheHostCouldNotTakeMakeItRescanTheValues/FlushIntoFullQueue.
INSTANTIATE_TEST_SUITE_P (Routes,
                          ClapEditorOutputTest,
                          ::testing::Values (OutputRoute::flushWithoutQueue,
                                             OutputRoute::flushIntoFullQueue,
                                             OutputRoute::processWithoutQueue,
                                             OutputRoute::processIntoFullQueue),
                          [] (const auto& info)
                          {
    switch (info.param)
    {
        case OutputRoute::flushWithoutQueue:
            return std::string ("FlushWithoutQueue");
        case OutputRoute::flushIntoFullQueue:
            return std::string ("FlushIntoFullQueue");
        case OutputRoute::processWithoutQueue:
            return std::string ("ProcessWithoutQueue");
        case OutputRoute::processIntoFullQueue:
            return std::string ("ProcessIntoFullQueue");
    }

    // Reached only for a value outside the four enumerators.
    return std::string();
});
