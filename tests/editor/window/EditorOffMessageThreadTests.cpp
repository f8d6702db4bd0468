#include "engine/ParamIds.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// JUCE's VST3 wrapper on Linux creates the editor on the host's thread, holding the message
// manager's lock, before the host's run loop becomes the message thread. Whatever the controls
// and attachments post from there arrives later: it must not write the controls' starting values
// over the parameters.

namespace
{
// Runs the job on a thread of its own under the message manager's lock, as that wrapper does,
// while this (the message) thread goes on dispatching.
void runLockedOnAnotherThread (const std::function<void()>& job)
{
    std::atomic<bool> done { false };

    std::thread host ([&]
                      {
        {
            const juce::MessageManagerLock lock;
            job();
        }

        done = true; });

    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    host.join();
}
} // namespace

TEST (EditorOffTheMessageThread, OpeningLeavesEveryParameterAsItWas)
{
    ZeltoAudioProcessor processor;
    ProcessorHelpers::setPlain (processor, ParamIds::cutoff, 5000.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::resonance, 3.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::drive, 6.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::output, -4.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::mix, 0.3f);
    ProcessorHelpers::setPlain (processor, ParamIds::nonlinearity, 0.7f);
    ProcessorHelpers::setPlain (processor, ParamIds::dryWet, 0.4f);
    ProcessorHelpers::setPlain (processor, ParamIds::lfoWaveform, 3.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::lfoPhase, 0.25f);
    ProcessorHelpers::setPlain (processor, ParamIds::envAttack, 50.0f);
    ProcessorHelpers::setPlain (processor, ParamIds::slope, 1.0f);
    const auto before = ProcessorHelpers::normalisedValues (processor);

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    runLockedOnAnotherThread ([&]
                              { editor.reset (processor.createEditorIfNeeded()); });
    ASSERT_NE (editor, nullptr);

    ProcessorHelpers::pumpMessages();
    EXPECT_EQ (ProcessorHelpers::normalisedValues (processor), before);

    // Once the posted updates have run, the controls show the values.
    EXPECT_NEAR (EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER")->slider.getValue(), 5000.0, 1.0);
    EXPECT_NEAR (EditorParts::controlIn<Trimmer> (*editor, "DRY_WET_CONTAINER")->slider.getValue(), 0.4, 1.0e-3);
    EXPECT_NEAR (EditorParts::controlIn<VerticalSlider> (*editor, "DRIVE_CONTAINER")->slider.getValue(), 6.0, 1.0e-3);
    EXPECT_NEAR (EditorParts::controlIn<FilterMixSlider> (*editor, "FILTER_MIX_CONTAINER")->slider.getValue(), 0.3, 1.0e-3);
    EXPECT_TRUE (EditorParts::controlIn<SwitchButton> (*editor, "SLOPE_CONTAINER")->toggleButton.getToggleState());

    runLockedOnAnotherThread ([&]
                              {
        processor.editorBeingDeleted (editor.get());
        editor.reset(); });
    ProcessorHelpers::pumpMessages();
    EXPECT_EQ (ProcessorHelpers::normalisedValues (processor), before);
}
