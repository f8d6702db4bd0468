// Zelto's editor embedded while the host's audio thread changes the three parameters the editor
// follows by itself ("OVERSAMPLING", "SC_SOURCE", "LFO_SYNC") in every block of one sample, as
// dense automation at a high rate does. The host's main thread must keep returning from its
// callbacks meanwhile, the framework's message queue must stay short, and the editor must end
// showing the values in force.

#include "EmbeddedEditorTest.h"
#include "ProcessBuffers.h"
#include "ZeltoClap.h"
#include "hosting/EditorScreenshot.h"
#include "hosting/ModuleSettingsFile.h"
#include "hosting/WindowGrab.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>

using namespace ClapTestHost;

namespace
{
// Where the controls lie, in design units, which are pixels at the width of 640.
struct Area
{
    const char* name;
    int x, y, width, height;
};

constexpr Area followedControls[] = {
    { "oversampling switch", 547, 8, 84, 34 },
    { "side-chain switch", 524, 416, 88, 23 },
    { "LFO rate knob", 198, 473, 80, 100 },
    { "LFO sync switch", 42, 477, 120, 40 },
};

struct Setting
{
    double oversampling, scSource, lfoSync;
};

// The values the run ends at, none of them the default, and the opposite of each.
constexpr Setting finalSetting { 2.0, 1.0, 1.0 };
constexpr Setting oppositeSetting { 0.0, 0.0, 0.0 };

// The event list refers to itself, so it is filled where it lives.
void addEvents (InputEvents& events, const Setting& setting)
{
    events.addParameterValue (ZeltoClap::parameterIdFor ("OVERSAMPLING"), setting.oversampling);
    events.addParameterValue (ZeltoClap::parameterIdFor ("SC_SOURCE"), setting.scSource);
    events.addParameterValue (ZeltoClap::parameterIdFor ("LFO_SYNC"), setting.lfoSync);
}

// The read ends of the framework's message queue among the descriptors the plug-in gave the
// host: local socket pairs, named on neither side (the X connection has the server's name). The
// queue writes a byte to it for every message posted, up to 128 unread, and reads one back for
// every message it delivers, so the bytes waiting are the messages waiting.
std::vector<int> messageQueueDescriptors (const TestHost& host)
{
    std::vector<int> result;

    for (const auto& [fd, flags] : host.descriptors)
    {
        sockaddr_storage own {}, peer {};
        socklen_t ownLength = sizeof (own), peerLength = sizeof (peer);

        if (getsockname (fd, (sockaddr*) &own, &ownLength) != 0 || getpeername (fd, (sockaddr*) &peer, &peerLength) != 0)
            continue;

        if (own.ss_family == AF_UNIX && peer.ss_family == AF_UNIX && ownLength <= sizeof (sa_family_t) && peerLength <= sizeof (sa_family_t))
            result.push_back (fd);
    }

    return result;
}

int messagesWaiting (const std::vector<int>& queues)
{
    int most = 0;

    for (const auto fd : queues)
    {
        int bytes = 0;

        if (ioctl (fd, FIONREAD, &bytes) == 0)
            most = std::max (most, bytes);
    }

    return most;
}

class ZeltoClapEditorUnderAutomation : public EmbeddedEditorTest
{
protected:
    void TearDown() override
    {
        grabber.reset();
        EmbeddedEditorTest::TearDown();
    }

    using Pictures = std::array<std::optional<WindowGrabber::Pixels>, std::size (followedControls)>;

    Pictures pictures() const
    {
        Pictures result;

        for (size_t i = 0; i < result.size(); ++i)
        {
            const auto& area = followedControls[i];
            result[i] = grabber->grab (area.x, area.y, area.width, area.height);
        }

        return result;
    }

    // Alike in every colour of every pixel, but for the last bit that repainting a part of the
    // window instead of the whole can leave different at the part's edge.
    static bool same (const std::optional<WindowGrabber::Pixels>& a, const std::optional<WindowGrabber::Pixels>& b)
    {
        if (! a.has_value() || ! b.has_value() || a->argb.size() != b->argb.size())
            return false;

        for (size_t i = 0; i < a->argb.size(); ++i)
            for (const int shift : { 0, 8, 16 })
                if (std::abs ((int) ((a->argb[i] >> shift) & 0xffu) - (int) ((b->argb[i] >> shift) & 0xffu)) > 2)
                    return false;

        return true;
    }

    std::unique_ptr<WindowGrabber> grabber;
};
} // namespace

TEST_F (ZeltoClapEditorUnderAutomation, KeepsTheHostResponsiveAndEndsAtTheValuesInForce)
{
    // Enough blocks that changes posted one by one would pile up in the thousands.
    constexpr int minimumBlocks = 200000;
    // Turns of the host's main loop that must complete while the audio thread is still changing
    // the parameters: a loop held in one callback never makes them.
    constexpr int minimumTurnsDuringTheRun = 20;
    // Messages the plug-in and the framework may have waiting at once: one per updater at most.
    constexpr int mostMessagesWaiting = 16;

    ASSERT_TRUE (ModuleSettingsFile::write ({ { "themeIndex", 0 }, { "windowWidth", 640 } }));
    loadModule (ZeltoClap::modulePath());

    if (! openParentWindow (700, 800, [this] (Window window)
                            {
        grabber = std::make_unique<WindowGrabber> (window);
        return grabber->isRedirected(); }))
        GTEST_SKIP() << "needs an X display with the Composite extension";

    auto& host = plugin->host();

    // The picture to end at: an editor opened at the final values.
    for (const auto& [name, value] : { std::pair { "OVERSAMPLING", finalSetting.oversampling }, std::pair { "SC_SOURCE", finalSetting.scSource }, std::pair { "LFO_SYNC", finalSetting.lfoSync } })
        plugin->setParameter (ZeltoClap::parameterIdFor (name), value);

    ASSERT_TRUE (embedEditor());
    std::string problems;
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        {
        const auto whole = grabber->grab (0, 0, 640, 740);
        problems = whole.has_value() ? EditorScreenshot::whatIsWrong (*whole, EditorScreenshot::themes[0]) : "no screenshot";
        return problems.empty(); },
                                        conditionDeadline))
        << problems;
    const auto atFinalValues = pictures();

    ASSERT_TRUE (plugin->activate (192000.0, 1));
    ProcessBuffers buffers (*plugin, 1, true);
    OutputEvents out;

    // One block of the opposite values from the audio thread: every followed control moves away.
    InputEvents opposite;
    addEvents (opposite, oppositeSetting);
    plugin->process (buffers.block (1, 0, nullptr, opposite, out));
    ASSERT_TRUE (host.runMainLoopUntil ([&]
                                        {
        const auto now = pictures();

        for (size_t i = 0; i < now.size(); ++i)
            if (! now[i].has_value() || same (now[i], atFinalValues[i]))
                return false;

        return true; },
                                        conditionDeadline))
        << "the controls did not follow a change from the audio thread";

    // Every block changes all three; the run ends at the final values.
    constexpr Setting cycleSettings[] = { { 1.0, 1.0, 1.0 }, { 2.0, 0.0, 0.0 }, { 0.0, 1.0, 1.0 }, { 1.0, 0.0, 0.0 }, { 2.0, 1.0, 1.0 }, { 0.0, 0.0, 0.0 } };
    std::array<InputEvents, std::size (cycleSettings)> cycle;

    for (size_t i = 0; i < cycle.size(); ++i)
        addEvents (cycle[i], cycleSettings[i]);

    InputEvents atTheEnd;
    addEvents (atTheEnd, finalSetting);
    const auto queues = messageQueueDescriptors (host);
    ASSERT_FALSE (queues.empty()) << "the framework's message queue is not among the host's descriptors";

    std::atomic<int> turns { 0 };
    std::atomic<bool> audioDone { false };
    int blocks = 0, turnsDuringTheRun = 0, mostWaiting = 0;

    std::thread audio ([&]
                       {
        plugin->onAudioThread ([&]
                               {
            const auto turnsAtStart = turns.load();
            const auto giveUp = std::chrono::steady_clock::now() + conditionDeadline;

            const auto processOne = [&] (const InputEvents& events)
            {
                const auto block = buffers.block (1, blocks, nullptr, events, out);
                plugin->clap()->process (plugin->clap(), &block);
                out.clear();
            };

            while (blocks < minimumBlocks || turns.load() - turnsAtStart < minimumTurnsDuringTheRun)
            {
                processOne (cycle[(size_t) blocks % cycle.size()]);
                ++blocks;
                mostWaiting = std::max (mostWaiting, messagesWaiting (queues));

                if (blocks % 4096 == 0 && std::chrono::steady_clock::now() > giveUp)
                    break;
            }

            turnsDuringTheRun = turns.load() - turnsAtStart;
            processOne (atTheEnd);
            mostWaiting = std::max (mostWaiting, messagesWaiting (queues)); });
        audioDone = true; });

    // The host serves its timer and descriptors all the while.
    const auto finished = host.runMainLoopUntil ([&]
                                                 {
        ++turns;
        return audioDone.load(); },
                                                 conditionDeadline + conditionDeadline);
    audio.join();
    ASSERT_TRUE (finished);

    EXPECT_GE (blocks, minimumBlocks);
    EXPECT_GE (turnsDuringTheRun, minimumTurnsDuringTheRun) << "the host's main thread was held in a callback";
    EXPECT_LE (mostWaiting, mostMessagesWaiting) << "messages piled up in the queue";

    // The editor comes to show what it showed when opened at those values.
    const auto atTheValuesInForce = host.runMainLoopUntil ([&]
                                                           {
        const auto now = pictures();

        for (size_t i = 0; i < now.size(); ++i)
            if (! same (now[i], atFinalValues[i]))
                return false;

        return true; },
                                                           conditionDeadline);

    if (! atTheValuesInForce)
    {
        const auto now = pictures();

        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_TRUE (same (now[i], atFinalValues[i])) << followedControls[i].name << " does not show the value in force";
    }

    gui->destroy (plugin->clap());
    EXPECT_EQ (host.mainThreadViolations.load(), 0);
}
