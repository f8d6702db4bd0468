/*
 * Implements the test's CLAP host: a clap_host_t whose host_data points back at its TestHost, C
 * tables of host extensions that record or count each plug-in request, and a single-threaded main
 * loop. Every extension callback recovers the TestHost through from(), checks the calling thread
 * where the request belongs on the main thread, and writes into the host's public counters and
 * lists for tests to inspect. The loop runs a pending main-thread callback, then polls the
 * registered descriptors, then fires due timers, always through the plug-in set with attach().
 * Timer and descriptor registration maintain the maps that the loop walks.
 */
#include "TestHost.h"

#include <algorithm>
#include <cstring>
#include <poll.h>

namespace ClapTestHost
{
namespace
{
    // Each thread starts as not the audio thread; only a thread that calls
    // markCurrentThreadAsAudioThread sees true here.
    thread_local bool isAudioThread = false;

    // Asked afresh on every dispatch rather than cached, and null while no plug-in is attached, so
    // the loop then skips timer calls.
    const clap_plugin_timer_support_t* pluginTimerSupport (const clap_plugin_t* plugin)
    {
        return plugin == nullptr ? nullptr : static_cast<const clap_plugin_timer_support_t*> (plugin->get_extension (plugin, CLAP_EXT_TIMER_SUPPORT));
    }

    const clap_plugin_posix_fd_support_t* pluginFdSupport (const clap_plugin_t* plugin)
    {
        return plugin == nullptr ? nullptr : static_cast<const clap_plugin_posix_fd_support_t*> (plugin->get_extension (plugin, CLAP_EXT_POSIX_FD_SUPPORT));
    }
} // namespace

// The C tables of the host's extensions.
struct HostExtensionTables
{
    static bool isMainThread (const clap_host_t* h) { return std::this_thread::get_id() == TestHost::from (h).mainThread; }
    static bool isAudioThreadCheck (const clap_host_t*) { return isAudioThread; }

    // Records every flag set in order, so a test can check what the last rescan asked for.
    static void paramsRescan (const clap_host_t* h, clap_param_rescan_flags flags)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        host.parameterRescans.push_back (flags);
    }

    static void paramsClear (const clap_host_t* h, clap_id, clap_param_clear_flags) { TestHost::from (h).checkMainThread(); }

    // Not thread-checked, since it is counted from any thread; calls from the thread marked as
    // audio are also tallied on their own.
    static void paramsRequestFlush (const clap_host_t* h)
    {
        auto& host = TestHost::from (h);

        if (isAudioThread)
            ++host.requestsFromAudioThread;

        ++host.flushRequests;
    }

    static void stateMarkDirty (const clap_host_t* h)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        ++host.stateMarkedDirty;
    }

    // Records whether the plug-in was active, as the host tracks it, and whether the call came on
    // the main thread, instead of counting a violation, so each test can judge the report itself.
    static void latencyChanged (const clap_host_t* h)
    {
        auto& host = TestHost::from (h);
        const bool onMain = std::this_thread::get_id() == host.mainThread;
        host.latencyReports.push_back ({ host.pluginActive, onMain });
    }

    static bool audioPortsIsRescanFlagSupported (const clap_host_t*, uint32_t) { return true; }
    static void audioPortsRescan (const clap_host_t* h, uint32_t) { TestHost::from (h).checkMainThread(); }
    static void audioPortsConfigRescan (const clap_host_t* h) { TestHost::from (h).checkMainThread(); }

    static void guiResizeHintsChanged (const clap_host_t*) {}

    // Every request is recorded; the answer comes from the options, so a test can play a host that
    // refuses to resize.
    static bool guiRequestResize (const clap_host_t* h, uint32_t width, uint32_t height)
    {
        auto& host = TestHost::from (h);
        host.resizeRequests.emplace_back (width, height);
        return host.options.acceptResize;
    }

    static bool guiRequestShow (const clap_host_t*) { return false; }
    static bool guiRequestHide (const clap_host_t*) { return false; }
    static void guiClosed (const clap_host_t*, bool) {}

    // Ids come from a counter starting at 1 and are never reused; the first firing is one period
    // after registration, for example 50 ms after a request with a 50 ms period.
    static bool timerRegister (const clap_host_t* h, uint32_t periodMs, clap_id* timerId)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();

        if (timerId == nullptr)
            return false;

        *timerId = host.nextTimerId++;
        host.timers[*timerId] = periodMs;
        host.timerDue[*timerId] = std::chrono::steady_clock::now() + std::chrono::milliseconds (periodMs);
        return true;
    }

    // Returns false for an id that is not registered.
    static bool timerUnregister (const clap_host_t* h, clap_id timerId)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        host.timerDue.erase (timerId);
        return host.timers.erase (timerId) == 1;
    }

    // Fails for an fd that is already registered, because emplace leaves the existing flags in
    // place; fdModify is the way to change them.
    static bool fdRegister (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        return host.descriptors.emplace (fd, flags).second;
    }

    // Only an fd that is already registered can be changed; an unknown fd returns false and adds
    // nothing.
    static bool fdModify (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        auto found = host.descriptors.find (fd);

        if (found == host.descriptors.end())
            return false;

        found->second = flags;
        return true;
    }

    static bool fdUnregister (const clap_host_t* h, int fd)
    {
        auto& host = TestHost::from (h);
        host.checkMainThread();
        return host.descriptors.erase (fd) == 1;
    }

    // Positional initialisers, so each table's function order must match the member order of its
    // CLAP struct.
    static constexpr clap_host_thread_check_t threadCheck { isMainThread, isAudioThreadCheck };
    static constexpr clap_host_params_t params { paramsRescan, paramsClear, paramsRequestFlush };
    static constexpr clap_host_state_t state { stateMarkDirty };
    static constexpr clap_host_latency_t latency { latencyChanged };
    static constexpr clap_host_audio_ports_t audioPorts { audioPortsIsRescanFlagSupported, audioPortsRescan };
    static constexpr clap_host_audio_ports_config_t audioPortsConfig { audioPortsConfigRescan };
    static constexpr clap_host_gui_t gui { guiResizeHintsChanged, guiRequestResize, guiRequestShow, guiRequestHide, guiClosed };
    static constexpr clap_host_timer_support_t timerSupport { timerRegister, timerUnregister };
    static constexpr clap_host_posix_fd_support_t posixFdSupport { fdRegister, fdModify, fdUnregister };
};

TestHost::TestHost()
    : TestHost (Options {}) {}

// Whichever thread constructs the host becomes its main thread for every later thread check.
TestHost::TestHost (Options optionsIn)
    : options (optionsIn), mainThread (std::this_thread::get_id())
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "Zelto CLAP test host";
    host.vendor = "Quintrel";
    host.url = "";
    host.version = "1.0.0";
    host.get_extension = getExtension;
    host.request_restart = requestRestart;
    host.request_process = requestProcess;
    host.request_callback = requestCallback;
}

TestHost::~TestHost() = default;

// Valid only for the clap_host_t owned by a TestHost, whose host_data the constructor set to that
// TestHost.
TestHost& TestHost::from (const clap_host_t* h) noexcept { return *static_cast<TestHost*> (h->host_data); }

void TestHost::markCurrentThreadAsAudioThread() noexcept { isAudioThread = true; }

// Counts a call from the wrong thread instead of aborting, so a test runs on and checks
// mainThreadViolations afterwards.
void TestHost::checkMainThread() noexcept
{
    if (std::this_thread::get_id() != mainThread)
        ++mainThreadViolations;
}

const void* TestHost::getExtension (const clap_host_t* h, const char* id)
{
    const auto& options = from (h).options;

    if (std::strcmp (id, CLAP_EXT_THREAD_CHECK) == 0)
        return &HostExtensionTables::threadCheck;
    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
        return &HostExtensionTables::params;
    if (std::strcmp (id, CLAP_EXT_STATE) == 0)
        return &HostExtensionTables::state;
    if (std::strcmp (id, CLAP_EXT_LATENCY) == 0)
        return &HostExtensionTables::latency;
    if (std::strcmp (id, CLAP_EXT_AUDIO_PORTS) == 0)
        return &HostExtensionTables::audioPorts;
    if (std::strcmp (id, CLAP_EXT_AUDIO_PORTS_CONFIG) == 0)
        return &HostExtensionTables::audioPortsConfig;
    if (std::strcmp (id, CLAP_EXT_GUI) == 0)
        return &HostExtensionTables::gui;
    // Timer and descriptor support are offered only when the options enable them, so a test can
    // play a host without either; any unknown id gets nullptr.
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0 && options.timerSupport)
        return &HostExtensionTables::timerSupport;
    if (std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0 && options.posixFdSupport)
        return &HostExtensionTables::posixFdSupport;

    return nullptr;
}

void TestHost::requestRestart (const clap_host_t* h) { ++from (h).restartRequests; }
void TestHost::requestProcess (const clap_host_t* h) { ++from (h).processRequests; }

// Several requests before the loop runs still lead to one on_main_thread call, since they only set
// the flag.
void TestHost::requestCallback (const clap_host_t* h)
{
    auto& host = from (h);
    ++host.callbackRequests;
    host.callbackPending = true;
}

void TestHost::runOneIteration (std::chrono::milliseconds maxWait)
{
    using Clock = std::chrono::steady_clock;

    // Clearing the flag before the call means a request the plug-in makes from within
    // on_main_thread is served on the next iteration.
    if (callbackPending.exchange (false) && plugin != nullptr)
        plugin->on_main_thread (plugin);

    // The wait is cut to the nearest due timer, truncated to whole milliseconds; with a 10 ms
    // limit and a timer due in 3 ms, poll waits at most 3 ms, and an overdue timer gives 0.
    auto wait = maxWait;
    const auto now = Clock::now();

    for (const auto& [id, due] : timerDue)
        wait = std::min (wait, std::chrono::duration_cast<std::chrono::milliseconds> (std::max (due - now, Clock::duration::zero())));

    // Read and write interest map onto POLLIN and POLLOUT; an fd registered with neither is still
    // polled, since poll reports errors and hang-ups regardless.
    std::vector<pollfd> polled;

    for (const auto& [fd, flags] : descriptors)
    {
        short events = 0;
        events |= (flags & CLAP_POSIX_FD_READ) != 0 ? POLLIN : 0;
        events |= (flags & CLAP_POSIX_FD_WRITE) != 0 ? POLLOUT : 0;
        polled.push_back ({ fd, events, 0 });
    }

    ::poll (polled.data(), polled.size(), (int) wait.count());

    for (const auto& entry : polled)
    {
        if (entry.revents == 0)
            continue;

        // Error, hang-up and invalid-descriptor results all become the CLAP error flag, alongside
        // any read or write readiness.
        clap_posix_fd_flags_t flags = 0;
        flags |= (entry.revents & POLLIN) != 0 ? CLAP_POSIX_FD_READ : 0u;
        flags |= (entry.revents & POLLOUT) != 0 ? CLAP_POSIX_FD_WRITE : 0u;
        flags |= (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ? CLAP_POSIX_FD_ERROR : 0u;

        // A callback may have unregistered this descriptor meanwhile.
        if (descriptors.count (entry.fd) == 0)
            continue;

        if (auto* fdSupport = pluginFdSupport (plugin))
        {
            ++descriptorCallbacks;
            fdSupport->on_fd (plugin, entry.fd, flags);
        }
    }

    // Due times are judged after the poll, so a timer that fell due while waiting fires in this
    // same iteration.
    const auto afterPoll = Clock::now();
    std::vector<clap_id> dueTimers;

    // A fired timer is rescheduled a full period after this moment, so periods missed during a
    // long wait are not made up.
    for (auto& [id, due] : timerDue)
    {
        if (due <= afterPoll)
        {
            dueTimers.push_back (id);
            due = afterPoll + std::chrono::milliseconds (timers[id]);
        }
    }

    // Due ids are gathered first because on_timer may unregister timers and erase from timerDue;
    // an id unregistered by an earlier callback in this batch is skipped.
    for (auto id : dueTimers)
    {
        if (timers.count (id) == 0)
            continue;

        if (auto* timerSupport = pluginTimerSupport (plugin))
        {
            ++timerCallbacks;
            timerSupport->on_timer (plugin, id);
        }
    }
}

// Returns true at once, without running the loop, when the condition already holds; the condition
// is checked again before the deadline after each iteration.
bool TestHost::runMainLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;

    while (! condition())
    {
        const auto now = std::chrono::steady_clock::now();

        if (now >= end)
            return false;

        // Each iteration waits at most 10 ms, or whatever time remains, so the condition is
        // rechecked often; a 25 ms timeout gives waits of 10, 10 and 5 ms.
        runOneIteration (std::min (std::chrono::milliseconds (10),
                                   std::chrono::duration_cast<std::chrono::milliseconds> (end - now)));
    }

    return true;
}
} // namespace ClapTestHost
