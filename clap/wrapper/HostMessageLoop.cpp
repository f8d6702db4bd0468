#include "clap/wrapper/HostMessageLoop.h"

#include <algorithm>
#include <poll.h>

namespace juce
{
// JUCE's own plug-in wrappers drive a host-owned loop through this (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ClapWrapper
{
HostMessageLoop::HostMessageLoop (const clap_host_t& hostIn, const HostExtensions& extensions)
    : host (hostIn)
    , timerSupport (extensions.timerSupport)
    , fdSupport (extensions.posixFdSupport)
{
    if (timerSupport != nullptr && ! timerSupport->register_timer (&host, timerPeriodMs, &timerId))
        timerId = CLAP_INVALID_ID;

    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    synchroniseFds();
}

HostMessageLoop::~HostMessageLoop()
{
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

    if (fdSupport != nullptr)
        for (auto fd : registeredFds)
            fdSupport->unregister_fd (&host, fd);

    if (timerSupport != nullptr && timerId != CLAP_INVALID_ID)
        timerSupport->unregister_timer (&host, timerId);
}

void HostMessageLoop::dispatchPendingMessages()
{
    // Bounded, so a callback that keeps posting cannot hold the host's main thread.
    for (int round = 0; round < 64; ++round)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            return;
}

void HostMessageLoop::onTimer (clap_id id)
{
    if (id == timerId)
    {
        dispatchPendingMessages();
        dispatchEventsAlreadyRead();
    }
}

void HostMessageLoop::dispatchEventsAlreadyRead()
{
    // JUCE's own calls to Xlib (a round trip, the wait for a finished paint) read whatever the X
    // server has sent into Xlib's queue, where no descriptor shows it: an expose event read that
    // way would wait there for the next input. Each of JUCE's descriptor callbacks takes only what
    // is waiting, and the X connection's takes what Xlib holds.
    for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void HostMessageLoop::onFd (int fd)
{
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void HostMessageLoop::onMainThread()
{
    // Cleared first: work posted from now on asks for another callback.
    callbackRequested = false;

    if (fdsChanged.exchange (false))
        synchroniseFds();

    dispatchPendingMessages();
    dispatchEventsAlreadyRead();

    // Work the bounded dispatch left, or that another thread posted meanwhile.
    requestCallbackIfWorkIsWaiting();
}

void HostMessageLoop::requestCallbackIfWorkIsWaiting() noexcept
{
    const auto count = std::min (numUnwatchedFds.load(), maxUnwatchedFds);

    if (count == 0 || callbackRequested.load() || host.request_callback == nullptr)
        return;

    // JUCE's queue writes a byte to its socket for every message posted (up to a limit) and
    // reads it back when the message is dispatched, so a readable descriptor means work waits.
    std::array<pollfd, maxUnwatchedFds> polled {};

    for (size_t i = 0; i < count; ++i)
        polled[i] = { unwatchedFds[i].load(), POLLIN, 0 };

    if (::poll (polled.data(), (nfds_t) count, 0) <= 0)
        return;

    const auto waiting = std::any_of (polled.begin(), polled.begin() + (std::ptrdiff_t) count, [] (const pollfd& entry)
                                      { return (entry.revents & POLLIN) != 0; });

    if (waiting && ! callbackRequested.exchange (true))
        host.request_callback (&host);
}

void HostMessageLoop::fdCallbacksChanged()
{
    // The host accepts registrations on its main thread only.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        synchroniseFds();
        return;
    }

    fdsChanged = true;

    if (host.request_callback != nullptr)
        host.request_callback (&host);
}

void HostMessageLoop::synchroniseFds()
{
    auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
    std::sort (current.begin(), current.end());

    if (fdSupport != nullptr)
    {
        for (auto fd : registeredFds)
            if (! std::binary_search (current.begin(), current.end(), fd))
                fdSupport->unregister_fd (&host, fd);

        std::vector<int> nowRegistered;

        for (auto fd : current)
        {
            const bool known = std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end();

            if (known || fdSupport->register_fd (&host, fd, CLAP_POSIX_FD_READ))
                nowRegistered.push_back (fd);
        }

        registeredFds = std::move (nowRegistered);
    }

    // The host's timer dispatches everything; without it, what the host does not watch is
    // checked for waiting work.
    size_t count = 0;

    if (timerId == CLAP_INVALID_ID)
        for (auto fd : current)
            if (count < maxUnwatchedFds && std::find (registeredFds.begin(), registeredFds.end(), fd) == registeredFds.end())
                unwatchedFds[count++] = fd;

    numUnwatchedFds = count;
}
} // namespace ClapWrapper
