#include "engine/ParamIds.h"
#include "support/AllocationCounter.h"
#include "support/GestureRecorder.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Host automation of the parameters the editor follows by itself ("OVERSAMPLING", "SC_SOURCE",
// "LFO_SYNC") reaches the editor's listener on the host's audio thread, block after block. The
// listener must allocate nothing there, any number of changes must cost the editor one update,
// and the editor must end showing the values in force.

namespace
{
constexpr int changes = 20000;

// Every change moves all three; the last ones leave them at 4x, external and host sync.
void automate (ZeltoAudioProcessor& processor)
{
    auto& oversampling = ProcessorHelpers::parameter (processor, ParamIds::oversampling);
    auto& scSource = ProcessorHelpers::parameter (processor, ParamIds::scSource);
    auto& sync = ProcessorHelpers::parameter (processor, ParamIds::lfoSync);

    for (int i = 0; i < changes; ++i)
    {
        oversampling.setValueNotifyingHost (0.5f * (float) (i % 3));
        scSource.setValueNotifyingHost ((float) (i % 2));
        sync.setValueNotifyingHost ((float) ((i + 1) % 2));
    }

    oversampling.setValueNotifyingHost (1.0f);
    scSource.setValueNotifyingHost (1.0f);
    sync.setValueNotifyingHost (1.0f);
}

void expectTheFinalValuesShown (OpenEditor& editor)
{
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 2);
    EXPECT_EQ (EditorParts::controlIn<ScSourceSwitch> (*editor, "SC_SOURCE_CONTAINER")->getSelectedIndex(), 1);

    auto* rate = EditorParts::controlIn<RotaryKnob> (*editor, "LFO_SPEED_CONTAINER");
    ASSERT_NE (rate, nullptr);
    EXPECT_DOUBLE_EQ (rate->slider.getMaximum(), 15.0);
    EXPECT_EQ (rate->valueFormatter (rate->slider.getValue()), "1/8");
}
} // namespace

TEST (EditorSwitchUpdate, ManyChangesFromAnotherThreadCostOneUpdateAndAllocateNothing)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    ProcessorHelpers::pumpMessages (0);
    const auto updatesBefore = editor->switchUpdateCount();

    // The message thread is busy elsewhere while the changes come.
    std::size_t allocations = 1;
    std::thread audio ([&]
                       {
        ScopedAllocationCount counted;
        automate (processor);
        allocations = counted.allocations(); });
    audio.join();

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (editor->switchUpdateCount(), updatesBefore) << "updated off the message thread";

    ProcessorHelpers::pumpMessages();
    EXPECT_EQ (editor->switchUpdateCount() - updatesBefore, 1);
    expectTheFinalValuesShown (editor);
}

TEST (EditorSwitchUpdate, EndsAtTheValuesInForceWhileTheMessageThreadKeepsUp)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    std::atomic<bool> done { false };

    std::thread audio ([&]
                       {
        automate (processor);
        done = true; });

    // Updates run while the changes keep coming.
    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    audio.join();

    // Shown once the last update has run, however the changes and the updates interleaved.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    while (EditorParts::controlIn<ScSourceSwitch> (*editor, "SC_SOURCE_CONTAINER")->getSelectedIndex() != 1
           && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    ProcessorHelpers::pumpMessages (2 * CoalescedUpdate::holdMs);
    expectTheFinalValuesShown (editor);
    EXPECT_LT (editor->switchUpdateCount(), changes / 10);
}

// The rate knob is rebound only when "LFO_SYNC" asks for the other form: the switches moving in
// the middle of a drag leave the drag one gesture on the rate it turns.
TEST (EditorSwitchUpdate, TheSwitchesMovingInTheMiddleOfARateDragLeaveItsGestureWhole)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    GestureRecorder freeRate (ProcessorHelpers::parameter (processor, ParamIds::lfoSpeed));
    auto* rate = EditorParts::controlIn<RotaryKnob> (*editor, "LFO_SPEED_CONTAINER");
    ASSERT_NE (rate, nullptr);

    const juce::Point<float> start { 40.0f, 50.0f };
    SyntheticMouse::press (rate->slider, start);
    SyntheticMouse::dragTo (rate->slider, start, { 40.0f, 40.0f });

    std::thread automation ([&]
                            {
        ProcessorHelpers::setPlain (processor, ParamIds::oversampling, 2.0f);
        ProcessorHelpers::setPlain (processor, ParamIds::scSource, 1.0f); });
    automation.join();
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 2);

    SyntheticMouse::dragTo (rate->slider, start, { 40.0f, 0.0f });
    SyntheticMouse::release (rate->slider, start, { 40.0f, 0.0f });
    EXPECT_EQ (freeRate.outline(), "(v)");
}
