#include "engine/ParamIds.h"
#include "support/GestureRecorder.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include <thread>

// A drag the editor's controls lose in the middle, when a theme change rebuilds them or the
// window closes: the host still hears its gesture end, once, and nothing after it.

namespace
{
enum class Interruption
{
    themeChange,
    closing
};

struct DragCase
{
    const char* name;
    const char* container;
    const char* parameterId;
    bool shift;
};

const DragCase dragCases[] = {
    { "WaveformShape", "WAVEFORM_CONTAINER", ParamIds::lfoWaveform, false },
    { "WaveformPhase", "WAVEFORM_CONTAINER", ParamIds::lfoPhase, true },
    { "LfoRate", "LFO_SPEED_CONTAINER", ParamIds::lfoSpeed, false },
};

// The component the mouse acts on: the waveform knob itself, the rate knob's slider.
juce::Component* mouseTargetIn (juce::Component& editor, const DragCase& c)
{
    if (auto* waveform = EditorParts::controlIn<WaveformKnob> (editor, c.container))
        return waveform;

    if (auto* knob = EditorParts::controlIn<RotaryKnob> (editor, c.container))
        return &knob->slider;

    return nullptr;
}

class EditorDragInterrupted : public ::testing::TestWithParam<Interruption>
{
};

std::string interruptionName (const ::testing::TestParamInfo<Interruption>& info)
{
    return info.param == Interruption::themeChange ? "ByAThemeChange" : "ByClosing";
}
} // namespace

TEST_P (EditorDragInterrupted, EndsTheGestureOnce)
{
    for (const auto& c : dragCases)
    {
        SCOPED_TRACE (c.name);
        ZeltoAudioProcessor processor;
        OpenEditor editor (processor);
        GestureRecorder heard (ProcessorHelpers::parameter (processor, c.parameterId));

        auto* target = mouseTargetIn (*editor, c);
        ASSERT_NE (target, nullptr);
        const juce::Point<float> centre { 0.5f * (float) target->getWidth(), 0.5f * (float) target->getHeight() };
        const juce::ModifierKeys mods { c.shift ? juce::ModifierKeys::shiftModifier : 0 };

        SyntheticMouse::press (*target, centre, mods);
        SyntheticMouse::dragTo (*target, centre, centre.translated (0.0f, -40.0f), mods);
        ASSERT_EQ (heard.outline(), "(v") << "the drag did not begin a gesture";

        if (GetParam() == Interruption::themeChange)
        {
            auto& themes = ThemeManager::getInstance();
            themes.setTheme ((themes.getCurrentIndex() + 1) % ThemeManager::numThemes);

            // The rebuilt control starts no gesture of its own.
            ASSERT_NE (mouseTargetIn (*editor, c), nullptr);
        }
        else
        {
            editor.close();
        }

        EXPECT_EQ (heard.outline(), "(v)");
    }
}

INSTANTIATE_TEST_SUITE_P (Drags, EditorDragInterrupted, ::testing::Values (Interruption::themeChange, Interruption::closing), interruptionName);

// A press on a segment whose value the host set a moment ago, before the switch was told: the
// switch catches up, and the host hears nothing, neither a change nor an empty gesture.
TEST (EditorSegmentSwitchGesture, APressOnTheValueAlreadyInForceWritesNothing)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    auto& parameter = ProcessorHelpers::parameter (processor, ParamIds::oversampling);
    auto* oversampling = EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER");
    ASSERT_NE (oversampling, nullptr);

    std::thread automation ([&]
                            { parameter.setValueNotifyingHost (1.0f); });
    automation.join();
    ASSERT_EQ (oversampling->getSelectedIndex(), 0) << "the switch was told before the test could press";

    GestureRecorder heard (parameter);
    SyntheticMouse::click (*oversampling, { 70.0f, 17.0f });
    EXPECT_EQ (oversampling->getSelectedIndex(), 2);
    EXPECT_EQ (heard.events(), "");
    EXPECT_FLOAT_EQ (parameter.getValue(), 1.0f);
}
