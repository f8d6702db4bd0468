#include "editor/window/CoalescedUpdate.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>

// The update that brings changes from any thread to the message thread: a change that arrives
// while its callback runs is not lost, and a cancelled update neither runs nor stays stuck.

TEST (CoalescedUpdate, AChangeWhileTheCallbackRunsIsShownByExactlyOneMoreCallback)
{
    CoalescedUpdate* self = nullptr;
    int runs = 0;
    CoalescedUpdate update ([&]
                            {
        // As an audio thread that changes the value again while the first update shows it.
        if (++runs == 1)
            self->changed(); });
    self = &update;

    update.changed();

    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    while (runs < 2 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ProcessorHelpers::pumpMessages (3 * CoalescedUpdate::holdMs);
    EXPECT_EQ (runs, 2);
    EXPECT_EQ (update.runs(), 2);
}

TEST (CoalescedUpdate, ACancelledUpdateRunsNothingUntilTheNextChange)
{
    int runs = 0;
    CoalescedUpdate update ([&]
                            { ++runs; });

    update.changed();
    update.changed();
    update.cancel();
    ProcessorHelpers::pumpMessages (3 * CoalescedUpdate::holdMs);
    EXPECT_EQ (runs, 0);

    update.changed();
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (runs, 1);
}
