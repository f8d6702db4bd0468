#pragma once

#include "clap/wrapper/ClapApi.h"
#include "clap/wrapper/HostExtensions.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <array>
#include <atomic>
#include <vector>

namespace ClapWrapper
{
// Runs JUCE's message loop from the host's main thread: a periodic host timer dispatches
// whatever is pending, X events that Xlib has already read included, and JUCE's file
// descriptors (its message queue, the X connection) are registered with the host so their
// callbacks run as soon as they become readable.
// A host that offers neither is asked for a main-thread callback whenever one of those
// descriptors has work waiting. One per instance, each with its own host; all serve the same
// JUCE loop.
class HostMessageLoop : private juce::LinuxEventLoopInternal::Listener
{
public:
    static constexpr uint32_t timerPeriodMs = 20;

    HostMessageLoop (const clap_host_t& host, const HostExtensions& extensions);
    ~HostMessageLoop() override;

    // [main-thread] Host callbacks.
    void onTimer (clap_id timerId);
    void onFd (int fd);
    void onMainThread();

    // [thread-safe] Asks the host for a main-thread callback if JUCE has work waiting that no
    // host timer or descriptor callback will serve. Takes no lock and allocates nothing.
    void requestCallbackIfWorkIsWaiting() noexcept;

    static void dispatchPendingMessages();

private:
    static void dispatchEventsAlreadyRead();
    void fdCallbacksChanged() override;
    void synchroniseFds();

    const clap_host_t& host;
    const clap_host_timer_support_t* timerSupport;
    const clap_host_posix_fd_support_t* fdSupport;

    clap_id timerId = CLAP_INVALID_ID;
    std::vector<int> registeredFds;
    std::atomic<bool> fdsChanged { false };

    // JUCE's descriptors that nothing of the host watches, readable from any thread. JUCE has
    // two (its message queue and the X connection); a few spare places cost nothing.
    static constexpr size_t maxUnwatchedFds = 8;
    std::array<std::atomic<int>, maxUnwatchedFds> unwatchedFds {};
    std::atomic<size_t> numUnwatchedFds { 0 };
    std::atomic<bool> callbackRequested { false };
};
} // namespace ClapWrapper
