#include "engine/ParamIds.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Updates that the parameter listener posted while the editor was open arrive after it closed:
// they must do nothing. Run under AddressSanitizer, a touch of the deleted editor fails here.

TEST (EditorTeardown, UpdatesPostedBeforeClosingDoNothingAfterwards)
{
    ZeltoAudioProcessor processor;
    auto editor = std::make_unique<OpenEditor> (processor);

    // Automation from the host's audio thread, just before the window closes.
    std::thread automation ([&]
                            {
        ProcessorHelpers::parameter (processor, ParamIds::scSource).setValueNotifyingHost (1.0f);
        ProcessorHelpers::parameter (processor, ParamIds::oversampling).setValueNotifyingHost (1.0f);
        ProcessorHelpers::parameter (processor, ParamIds::lfoSync).setValueNotifyingHost (1.0f); });
    automation.join();

    editor.reset();
    ProcessorHelpers::pumpMessages (0);

    // Changes after the close reach no listener, and the next editor shows the values.
    ProcessorHelpers::parameter (processor, ParamIds::scSource).setValueNotifyingHost (0.0f);
    ProcessorHelpers::pumpMessages (0);

    OpenEditor next (processor);
    EXPECT_EQ (EditorParts::controlIn<ScSourceSwitch> (*next, "SC_SOURCE_CONTAINER")->getSelectedIndex(), 0);
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*next, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 2);
    EXPECT_DOUBLE_EQ (EditorParts::controlIn<RotaryKnob> (*next, "LFO_SPEED_CONTAINER")->slider.getMaximum(), 15.0);
}

TEST (EditorTeardown, OpeningAndClosingWhileTheAudioThreadAutomatesIsClean)
{
    ZeltoAudioProcessor processor;
    std::atomic<bool> running { true };

    std::thread automation ([&]
                            {
        auto& scSource = ProcessorHelpers::parameter (processor, ParamIds::scSource);
        auto& oversampling = ProcessorHelpers::parameter (processor, ParamIds::oversampling);
        auto& sync = ProcessorHelpers::parameter (processor, ParamIds::lfoSync);

        for (int i = 0; running; ++i)
        {
            scSource.setValueNotifyingHost ((float) (i & 1));
            oversampling.setValueNotifyingHost (0.5f * (float) (i % 3));
            sync.setValueNotifyingHost ((float) ((i >> 1) & 1));
            std::this_thread::yield();
        } });

    for (int round = 0; round < 5; ++round)
    {
        OpenEditor editor (processor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    running = false;
    automation.join();
    ProcessorHelpers::pumpMessages (0);

    // Once it stops, an editor shows where it stopped.
    OpenEditor editor (processor);
    const auto oversamplingIndex = juce::roundToInt (ProcessorHelpers::plain (processor, ParamIds::oversampling));
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), oversamplingIndex);
}
