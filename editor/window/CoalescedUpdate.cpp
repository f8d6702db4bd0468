#include "editor/window/CoalescedUpdate.h"

CoalescedUpdate::CoalescedUpdate (std::function<void()> callbackToRun)
    : callback (std::move (callbackToRun))
{
}

CoalescedUpdate::~CoalescedUpdate() { cancel(); }

void CoalescedUpdate::changed()
{
    dirty = true;

    if (! busy.exchange (true))
        triggerAsyncUpdate();
}

void CoalescedUpdate::cancel()
{
    cancelPendingUpdate();
    stopTimer();
    dirty = false;
    busy = false;
}

void CoalescedUpdate::handleAsyncUpdate() { runAndSettle(); }

void CoalescedUpdate::timerCallback()
{
    stopTimer();
    runAndSettle();
}

void CoalescedUpdate::runAndSettle()
{
    dirty = false;
    ++numRuns;

    if (callback)
        callback();

    // Changes kept coming while it ran: hold on, and show where they stand at the end.
    if (dirty)
    {
        startTimer (holdMs);
        return;
    }

    busy = false;

    // A change between the test above and the release found the update busy and posted
    // nothing; it is shown after a hold as well.
    if (dirty && ! busy.exchange (true))
        startTimer (holdMs);
}
