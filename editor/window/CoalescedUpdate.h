#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// Brings changes that any thread reports to the message thread as one callback, however many
// arrive before it runs. Reporting allocates nothing and takes no lock of its own; it posts a
// message only when none is queued, running or held, so at most one is ever queued.
//
// The framework's message loop runs its queue until it is empty. A thread that reports without
// pause while the callback runs would keep refilling it and never let the loop return to the
// host; when a change arrives during the callback, the next ones are therefore gathered for a
// short hold and shown by one callback at its end, without any message from the reporter.
class CoalescedUpdate : private juce::AsyncUpdater, private juce::Timer
{
public:
    static constexpr int holdMs = 30;

    // The callback runs on the message thread and reads the current state itself.
    explicit CoalescedUpdate (std::function<void()> callbackToRun);
    ~CoalescedUpdate() override;

    // Any thread.
    void changed();

    // Message thread: no callback runs after this until the next change.
    void cancel();

    // Message thread: how many times the callback has run.
    int runs() const noexcept { return numRuns; }

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void runAndSettle();

    std::function<void()> callback;
    int numRuns = 0;

    // A change not yet shown by a callback that started after it.
    std::atomic<bool> dirty { false };
    // An update is queued, running or held: a change posts nothing.
    std::atomic<bool> busy { false };

    JUCE_DECLARE_NON_COPYABLE (CoalescedUpdate)
};
