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
    constexpr int rounds = 5;
    constexpr int changesPerRound = 200;

    ZeltoAudioProcessor processor;
    std::atomic<int> roundOpened { -1 }, roundAutomated { -1 };

    // A burst of automation on every switch parameter while each editor is open, some of it still
    // queued when the editor closes.
    std::thread automation ([&]
                            {
        auto& scSource = ProcessorHelpers::parameter (processor, ParamIds::scSource);
        auto& oversampling = ProcessorHelpers::parameter (processor, ParamIds::oversampling);
        auto& sync = ProcessorHelpers::parameter (processor, ParamIds::lfoSync);

        for (int round = 0; round < rounds; ++round)
        {
            while (roundOpened.load() < round)
                std::this_thread::yield();

            for (int i = 0; i < changesPerRound; ++i)
            {
                scSource.setValueNotifyingHost ((float) (i & 1));
                oversampling.setValueNotifyingHost (0.5f * (float) (i % 3));
                sync.setValueNotifyingHost ((float) ((i >> 1) & 1));
            }

            roundAutomated = round;
        } });

    for (int round = 0; round < rounds; ++round)
    {
        OpenEditor editor (processor);
        roundOpened = round;

        while (roundAutomated.load() < round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    automation.join();
    ProcessorHelpers::pumpMessages (0);

    // An editor opened afterwards shows where the automation stopped.
    OpenEditor editor (processor);
    const auto oversamplingIndex = juce::roundToInt (ProcessorHelpers::plain (processor, ParamIds::oversampling));
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), oversamplingIndex);
}
