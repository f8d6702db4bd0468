#pragma once

#include "clap/wrapper/ClapApi.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace ClapTestHost
{
// How long a test waits for something the main loop delivers: far beyond what a loaded two-core
// machine needs, and a condition that holds ends the wait at once.
inline constexpr std::chrono::milliseconds conditionDeadline { 30000 };

// The host side of one plug-in instance: the clap_host_t it was created with, the extensions a
// Linux host offers (thread check, parameters, state, latency, audio ports, GUI, timers and file
// descriptors on its main thread), a record of every request the plug-in made, and the host's
// main loop, which the test runs on its own thread.
class TestHost
{
public:
    struct Options
    {
        bool timerSupport = true;
        bool posixFdSupport = true;
        bool acceptResize = true;
    };

    TestHost();
    explicit TestHost (Options options);
    ~TestHost();

    TestHost (const TestHost&) = delete;
    TestHost& operator= (const TestHost&) = delete;

    const clap_host_t* clapHost() const noexcept { return &host; }

    // The plug-in the loop calls back; set once it exists.
    void attach (const clap_plugin_t* pluginToServe) noexcept { plugin = pluginToServe; }

    // Whether the plug-in is active, as the host tracks it, for the requests that depend on it.
    void setPluginActive (bool isActive) noexcept { pluginActive = isActive; }

    // Runs the main loop (main-thread callbacks, ready descriptors, due timers) until the
    // condition holds or the time is up; returns the condition.
    bool runMainLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    // Marks the calling thread as the audio thread for the thread check.
    static void markCurrentThreadAsAudioThread() noexcept;

    // What the plug-in asked for.
    std::atomic<int> restartRequests { 0 };
    std::atomic<int> processRequests { 0 };
    std::atomic<int> flushRequests { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> stateMarkedDirty { 0 };
    std::atomic<int> requestsFromAudioThread { 0 };

    struct LatencyReport
    {
        bool whilePluginActive;
        bool onMainThread;
    };
    std::vector<LatencyReport> latencyReports;
    std::vector<uint32_t> parameterRescans;
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
    std::atomic<int> mainThreadViolations { 0 };

    std::map<clap_id, uint32_t> timers; // id -> period in ms
    std::map<int, clap_posix_fd_flags_t> descriptors;
    int timerCallbacks = 0;
    int descriptorCallbacks = 0;

private:
    static TestHost& from (const clap_host_t* host) noexcept;
    void checkMainThread() noexcept;
    void runOneIteration (std::chrono::milliseconds maxWait);

    static const void* getExtension (const clap_host_t*, const char* id);
    static void requestRestart (const clap_host_t*);
    static void requestProcess (const clap_host_t*);
    static void requestCallback (const clap_host_t*);

    clap_host_t host {};
    Options options;
    const clap_plugin_t* plugin = nullptr;
    bool pluginActive = false;
    std::thread::id mainThread;

    std::atomic<bool> callbackPending { false };
    clap_id nextTimerId = 1;
    std::map<clap_id, std::chrono::steady_clock::time_point> timerDue;

    friend struct HostExtensionTables;
};
} // namespace ClapTestHost
