/*
 * Opens the plugin editor on a fresh processor, finds each control by the name of its container,
 * and drives it with synthetic mouse events. A GestureRecorder captures what the host hears.
 * Slider and button attachments are checked both ways: a mouse move writes the parameter as one
 * gesture, and a parameter set elsewhere moves the control. The binding check runs on a freshly
 * opened editor and again after a theme change. Segment switches, the LFO rate knob's switch
 * between free rate and note length, and a state restored from another thread only show up after
 * ProcessorHelpers::pumpMessages runs the posted updates. Several checks rely on that order.
 */
#include "engine/ParamIds.h"
#include "support/GestureRecorder.h"
#include "support/OpenEditor.h"
#include "support/ProcessorHelpers.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include <thread>

// The seventeen attachments: a parameter set elsewhere moves its control, and a control moved
// with the mouse sets its parameter, framed as one gesture.

namespace
{
// Decides both how boundPartOf finds the part and which gesture moveWithTheMouse makes. Waveform
// shape and phase are two sliders of the same WaveformKnob.
enum class Control
{
    knob,
    fader,
    filterMix,
    trimmer,
    twoStateSwitch,
    waveformShape,
    waveformPhase
};

// With afterThemeChange, the theme is switched before the part is looked up, so every binding is
// checked on an editor that has been through a theme change as well.
enum class Opened
{
    fresh,
    afterThemeChange
};

// container is the name EditorParts::controlIn searches for. Waveform and Phase share one
// container and are told apart by control.
struct BindingCase
{
    const char* name;
    const char* container;
    const char* parameterId;
    Control control;
    // Passed to setValueNotifyingHost and converted with convertFrom0to1 before comparing. The
    // switch rows use 1.0, which is one of their two states.
    float setTo; // normalised
    // Every row expects the same outline "(v)": one bracketed gesture around the change.
    const char* gestures; // what the host hears of one move with the mouse
};

const BindingCase bindingCases[] = {
    { "Cutoff", "CUTOFF_CONTAINER", ParamIds::cutoff, Control::knob, 0.8f, "(v)" },
    { "Resonance", "RESONANCE_CONTAINER", ParamIds::resonance, Control::knob, 0.8f, "(v)" },
    { "Drive", "DRIVE_CONTAINER", ParamIds::drive, Control::fader, 0.8f, "(v)" },
    { "Nonlinearity", "OTAJFET_CONTAINER", ParamIds::nonlinearity, Control::trimmer, 0.8f, "(v)" },
    { "DryWet", "DRY_WET_CONTAINER", ParamIds::dryWet, Control::trimmer, 0.3f, "(v)" },
    { "Output", "OUTPUT_CONTAINER", ParamIds::output, Control::fader, 0.8f, "(v)" },
    { "Slope", "SLOPE_CONTAINER", ParamIds::slope, Control::twoStateSwitch, 1.0f, "(v)" },
    { "Mix", "FILTER_MIX_CONTAINER", ParamIds::mix, Control::filterMix, 0.8f, "(v)" },
    { "Waveform", "WAVEFORM_CONTAINER", ParamIds::lfoWaveform, Control::waveformShape, 0.6f, "(v)" },
    { "Phase", "WAVEFORM_CONTAINER", ParamIds::lfoPhase, Control::waveformPhase, 0.8f, "(v)" },
    { "LfoSync", "LFO_SYNC_CONTAINER", ParamIds::lfoSync, Control::twoStateSwitch, 1.0f, "(v)" },
    { "LfoSpeed", "LFO_SPEED_CONTAINER", ParamIds::lfoSpeed, Control::knob, 0.8f, "(v)" },
    { "LfoIntensity", "LFO_INTENSITY_CONTAINER", ParamIds::lfoIntensity, Control::knob, 0.8f, "(v)" },
    { "EnvAttack", "ENV_ATTACK_CONTAINER", ParamIds::envAttack, Control::knob, 0.8f, "(v)" },
    { "EnvRelease", "ENV_RELEASE_CONTAINER", ParamIds::envRelease, Control::knob, 0.8f, "(v)" },
    { "EnvSensitivity", "ENV_SENSITIVITY_CONTAINER", ParamIds::envSensitivity, Control::knob, 0.8f, "(v)" },
    { "EnvIntensity", "ENV_INTENSITY_CONTAINER", ParamIds::envIntensity, Control::knob, 0.8f, "(v)" },
};

// The slider or toggle button that holds the control's value, and the component the mouse acts on.
struct Bound
{
    // Null for a two-state switch, whose value lives in button instead.
    juce::Slider* slider = nullptr;
    juce::Button* button = nullptr;
    // The slider itself for the plain slider kinds, but the whole SwitchButton or WaveformKnob for
    // the others, since those receive the mouse as one component.
    juce::Component* mouseTarget = nullptr;
};

// Returns an empty Bound when the container holds no control of the expected type, leaving
// mouseTarget null for the caller's assertion.
Bound boundPartOf (juce::Component& editor, const BindingCase& c)
{
    switch (c.control)
    {
        case Control::knob:
            if (auto* knob = EditorParts::controlIn<RotaryKnob> (editor, c.container))
                return { &knob->slider, nullptr, &knob->slider };
            break;
        case Control::fader:
            if (auto* fader = EditorParts::controlIn<VerticalSlider> (editor, c.container))
                return { &fader->slider, nullptr, &fader->slider };
            break;
        case Control::filterMix:
            if (auto* mix = EditorParts::controlIn<FilterMixSlider> (editor, c.container))
                return { &mix->slider, nullptr, &mix->slider };
            break;
        case Control::trimmer:
            if (auto* trimmer = EditorParts::controlIn<Trimmer> (editor, c.container))
                return { &trimmer->slider, nullptr, &trimmer->slider };
            break;
        case Control::twoStateSwitch:
            if (auto* toggle = EditorParts::controlIn<SwitchButton> (editor, c.container))
                return { nullptr, &toggle->toggleButton, toggle };
            break;
        case Control::waveformShape:
            if (auto* waveform = EditorParts::controlIn<WaveformKnob> (editor, c.container))
                return { &waveform->waveformSlider, nullptr, waveform };
            break;
        case Control::waveformPhase:
            if (auto* waveform = EditorParts::controlIn<WaveformKnob> (editor, c.container))
                return { &waveform->phaseSlider, nullptr, waveform };
            break;
    }

    return {};
}

// One move with the mouse, as a person makes it on that kind of control: towards the far end of
// the range.
void moveWithTheMouse (const Bound& bound, Control control)
{
    auto& target = *bound.mouseTarget;
    const juce::Point<float> centre { 0.5f * (float) target.getWidth(), 0.5f * (float) target.getHeight() };
    const auto slider = bound.slider;
    // Drags towards whichever end is farther, so the value surely changes. For example, a slider
    // at proportion 0.7 gives step −1, and a knob drag then goes 20 and 50 units down instead of
    // up. A button, with a null slider, counts as towards the maximum.
    const auto towardsMaximum = slider == nullptr || slider->valueToProportionOfLength (slider->getValue()) < 0.5;
    const auto step = towardsMaximum ? 1.0f : -1.0f;

    switch (control)
    {
        case Control::knob:
        case Control::trimmer:
        case Control::fader:
            // Negative y is upwards, so with step 1 these vertical controls are dragged up 20 and
            // then 50 units from the centre.
            SyntheticMouse::drag (target, centre, { centre.translated (0.0f, -20.0f * step), centre.translated (0.0f, -50.0f * step) });
            break;
        case Control::filterMix:
            // The filter mix is dragged sideways, 30 then 60 units, right for step 1 and left for
            // step −1.
            SyntheticMouse::drag (target, centre, { centre.translated (30.0f * step, 0.0f), centre.translated (60.0f * step, 0.0f) });
            break;
        case Control::twoStateSwitch:
            SyntheticMouse::click (target, centre);
            break;
        case Control::waveformShape:
            SyntheticMouse::drag (target, centre, { centre.translated (0.0f, -30.0f * step), centre.translated (0.0f, -60.0f * step) });
            break;
        case Control::waveformPhase:
            // The phase drag always goes up 20 and then 40 units with shift held, whatever step
            // says.
            SyntheticMouse::drag (target, centre, { centre.translated (0.0f, -20.0f), centre.translated (0.0f, -40.0f) }, juce::ModifierKeys::shiftModifier);
            break;
    }
}

double shownValue (const Bound& bound)
{
    // Needs button non-null whenever slider is null. A button reads as 1.0 when toggled on and 0.0
    // when off, matching a switch's plain values.
    return bound.slider != nullptr ? bound.slider->getValue() : (bound.button->getToggleState() ? 1.0 : 0.0);
}

class EditorBinding : public ::testing::TestWithParam<Opened>
{
};

// Gives the instantiated tests readable suffixes, Fresh and AfterThemeChange, instead of index
// numbers.
std::string openedName (const ::testing::TestParamInfo<Opened>& info)
{
    return info.param == Opened::fresh ? "Fresh" : "AfterThemeChange";
}

// Each row builds its own processor and editor, so every row starts from default parameter values.
void expectBindingWorks (const BindingCase& c, Opened opened)
{
    ZeltoAudioProcessor processor;
    auto& parameter = ProcessorHelpers::parameter (processor, c.parameterId);
    OpenEditor editor (processor);

    if (opened == Opened::afterThemeChange)
    {
        auto& themes = ThemeManager::getInstance();
        // The modulo wraps the last theme back to index 0, so some other theme is always chosen.
        themes.setTheme ((themes.getCurrentIndex() + 1) % ThemeManager::numThemes);
    }

    auto bound = boundPartOf (*editor, c);
    // An ASSERT in this void helper returns from the helper only, so the loop in the test goes on
    // to the next row.
    ASSERT_NE (bound.mouseTarget, nullptr);

    // Moved with the mouse: the parameter takes the control's new value.
    const auto before = ProcessorHelpers::plain (processor, c.parameterId);
    GestureRecorder gestures (parameter);
    moveWithTheMouse (bound, c.control);

    // Compared in plain units with the slider's own value, to within 1e-3. The slider must
    // therefore hold plain parameter values, not normalised ones.
    const auto after = ProcessorHelpers::plain (processor, c.parameterId);
    EXPECT_NE (after, before) << "the parameter did not move";
    EXPECT_NEAR (after, shownValue (bound), 1.0e-3);
    EXPECT_EQ (gestures.outline(), c.gestures);

    // Set elsewhere: the control shows the parameter's value at once.
    ProcessorHelpers::pumpMessages (0); // the sync switch's posted update, if any
    // Looked up again after the pump, so the second check uses whatever parts the container holds
    // now rather than the earlier pointers.
    bound = boundPartOf (*editor, c);
    parameter.setValueNotifyingHost (c.setTo);
    const auto plain = (double) parameter.convertFrom0to1 (c.setTo);
    // The tolerance grows with the value. A plain 2500 allows 2.5, while anything up to 1 in
    // magnitude allows 0.001.
    EXPECT_NEAR (shownValue (bound), plain, 1.0e-3 * std::max (1.0, std::abs (plain)));
}
} // namespace

TEST_P (EditorBinding, ControlAndParameterFollowEachOther)
{
    // SCOPED_TRACE tags any failure inside the helper with the row's name.
    for (const auto& c : bindingCases)
    {
        SCOPED_TRACE (c.name);
        expectBindingWorks (c, GetParam());
    }
}

// Runs the whole binding table twice, once per Opened value.
INSTANTIATE_TEST_SUITE_P (Attachments, EditorBinding, ::testing::Values (Opened::fresh, Opened::afterThemeChange), openedName);

// The LFO rate knob, bound to the free rate or to the note length as "LFO_SYNC" says.
namespace
{
// Throws rather than asserting because it returns a reference. Google Test reports the uncaught
// exception as a test failure.
RotaryKnob& lfoRateKnob (OpenEditor& editor)
{
    auto* knob = EditorParts::controlIn<RotaryKnob> (*editor, "LFO_SPEED_CONTAINER");

    if (knob == nullptr)
        throw std::runtime_error ("no LFO rate knob");

    return *knob;
}

// Empty when the knob has no valueFormatter, which makes the string comparisons fail visibly.
juce::String readout (RotaryKnob& knob) { return knob.valueFormatter ? knob.valueFormatter (knob.slider.getValue()) : juce::String(); }
} // namespace

// The inner block destroys its processor and editor before the second pair is made with sync
// already on. The second editor must therefore open in note-length form directly, with maximum 15
// and value 13 shown as "1/8".
TEST (EditorLfoRate, OpensInTheFormThatSyncSays)
{
    {
        ZeltoAudioProcessor processor;
        OpenEditor editor (processor);
        auto& knob = lfoRateKnob (editor);
        EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 20.0);
        EXPECT_EQ (readout (knob), "1.0 Hz");
    }

    ZeltoAudioProcessor processor;
    ProcessorHelpers::setPlain (processor, ParamIds::lfoSync, 1.0f);
    OpenEditor editor (processor);
    auto& knob = lfoRateKnob (editor);
    EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 15.0);
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 13.0);
    EXPECT_EQ (readout (knob), "1/8");
}

TEST (EditorLfoRate, ClickingSyncRewiresTheKnobWithoutWritingEitherRate)
{
    ZeltoAudioProcessor processor;
    // The two rates are given distinct values, 7.5 for the free rate and index 4 for the note
    // length, so the knob's value shows which one it is bound to.
    ProcessorHelpers::setPlain (processor, ParamIds::lfoSpeed, 7.5f);
    ProcessorHelpers::setPlain (processor, ParamIds::lfoSpeedIdx, 4.0f);
    const auto freeRateBefore = ProcessorHelpers::plain (processor, ParamIds::lfoSpeed);
    OpenEditor editor (processor);

    GestureRecorder freeRate (ProcessorHelpers::parameter (processor, ParamIds::lfoSpeed));
    GestureRecorder syncRate (ProcessorHelpers::parameter (processor, ParamIds::lfoSpeedIdx));
    auto* sync = EditorParts::controlIn<SwitchButton> (*editor, "LFO_SYNC_CONTAINER");
    ASSERT_NE (sync, nullptr);

    // To host sync: the knob follows once the posted update has run.
    SyntheticMouse::click (*sync, { 90.0f, 20.0f });
    EXPECT_EQ (ProcessorHelpers::plain (processor, ParamIds::lfoSync), 1.0f);
    EXPECT_EQ (readout (lfoRateKnob (editor)), "7.5 Hz") << "rewired before the click was handled";
    ProcessorHelpers::pumpMessages (0);

    auto& knob = lfoRateKnob (editor);
    EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 15.0);
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 4.0);
    EXPECT_EQ (readout (knob), "2/1");

    // Turning it now sets the note length only.
    SyntheticMouse::drag (knob.slider, { 40.0f, 50.0f }, { { 40.0f, 30.0f }, { 40.0f, 0.0f } });
    EXPECT_GT (ProcessorHelpers::plain (processor, ParamIds::lfoSpeedIdx), 4.0f);
    EXPECT_EQ (syncRate.outline(), "(v)");
    EXPECT_EQ (freeRate.events(), "");
    EXPECT_EQ (ProcessorHelpers::plain (processor, ParamIds::lfoSpeed), freeRateBefore);

    // And back to free: the knob shows the untouched free rate again.
    syncRate.clear();
    // The click at x 30 turns sync off again, and after the pump the knob is back on the free
    // rate, with maximum 20 and value 7.5.
    SyntheticMouse::click (*sync, { 30.0f, 20.0f });
    ProcessorHelpers::pumpMessages (0);
    EXPECT_DOUBLE_EQ (knob.slider.getMaximum(), 20.0);
    EXPECT_NEAR (knob.slider.getValue(), 7.5, 1.0e-6);
    EXPECT_EQ (readout (knob), "7.5 Hz");
    EXPECT_EQ (freeRate.events(), "");
    EXPECT_EQ (syncRate.events(), "");
}

// Host automation of the sync while the rate knob is dragged: each rate parameter the drag
// touched hears a whole gesture, and only the one the knob now shows hears the rest of the drag.
TEST (EditorLfoRate, ARewireInTheMiddleOfADragEndsOneGestureAndBeginsTheOther)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    GestureRecorder freeRate (ProcessorHelpers::parameter (processor, ParamIds::lfoSpeed));
    GestureRecorder syncRate (ProcessorHelpers::parameter (processor, ParamIds::lfoSpeedIdx));
    auto& slider = lfoRateKnob (editor).slider;

    const juce::Point<float> start { 40.0f, 50.0f };
    SyntheticMouse::press (slider, start);
    // The first part of the drag moves the free rate and opens its gesture.
    SyntheticMouse::dragTo (slider, start, { 40.0f, 40.0f });

    // Sync is set from outside the editor, as host automation would set it, while the mouse is
    // still down. The pump then runs the rewiring in the middle of the drag.
    ProcessorHelpers::setPlain (processor, ParamIds::lfoSync, 1.0f);
    ProcessorHelpers::pumpMessages (0);

    SyntheticMouse::dragTo (slider, start, { 40.0f, 0.0f });
    SyntheticMouse::release (slider, start, { 40.0f, 0.0f });

    // The free rate gets a complete gesture even though the drag had not ended. The note-length
    // index gets exactly one opening and one closing bracket, in that order.
    EXPECT_EQ (freeRate.outline(), "(v)");
    EXPECT_EQ (syncRate.outline().front(), '(');
    EXPECT_EQ (syncRate.count ('('), 1);
    EXPECT_EQ (syncRate.count (')'), 1);
    EXPECT_EQ (syncRate.outline().back(), ')');
}

// The segment switches: no attachment; a press that changes the selection writes its parameter
// as one gesture, and a change made elsewhere moves the switch once the posted update has run.
namespace
{
// A segment switch has no attachment, so each row checks that an automated value moves the switch
// only after the pump and that nothing is written back.
struct SegmentCase
{
    const char* name;
    const char* container;
    const char* parameterId;
    float automatedTo; // normalised
    // The segment index the normalised value should select. For the oversampling switch, 0.5
    // selects 1 and 1.0 selects 2.
    int expectedIndex;
    bool fromAnotherThread;
};

// Tries the oversampling switch first, then the sidechain source switch. Returns −1 when the
// container holds neither, which no expectation accepts.
int selectedIndexIn (juce::Component& editor, const SegmentCase& c)
{
    if (auto* oversampling = EditorParts::controlIn<OversamplingSwitch> (editor, c.container))
        return oversampling->getSelectedIndex();

    if (auto* scSource = EditorParts::controlIn<ScSourceSwitch> (editor, c.container))
        return scSource->getSelectedIndex();

    return -1;
}

const SegmentCase segmentCases[] = {
    { "OversamplingTo4x", "OVERSAMPLING_CONTAINER", ParamIds::oversampling, 1.0f, 2, false },
    { "OversamplingTo2xFromAnotherThread", "OVERSAMPLING_CONTAINER", ParamIds::oversampling, 0.5f, 1, true },
    { "OversamplingTo4xFromAnotherThread", "OVERSAMPLING_CONTAINER", ParamIds::oversampling, 1.0f, 2, true },
    { "SidechainToExternal", "SC_SOURCE_CONTAINER", ParamIds::scSource, 1.0f, 1, false },
    { "SidechainToExternalFromAnotherThread", "SC_SOURCE_CONTAINER", ParamIds::scSource, 1.0f, 1, true },
};
} // namespace

TEST (EditorSegmentSwitch, FollowsAutomationWithoutWritingBack)
{
    for (const auto& c : segmentCases)
    {
        SCOPED_TRACE (c.name);
        ZeltoAudioProcessor processor;
        auto& parameter = ProcessorHelpers::parameter (processor, c.parameterId);
        OpenEditor editor (processor);
        // An ASSERT in the test body stops the whole test, so the rows after a failing one are not
        // run.
        ASSERT_EQ (selectedIndexIn (*editor, c), 0);

        GestureRecorder heard (parameter);

        if (c.fromAnotherThread)
        {
            std::thread automation ([&]
                                    { parameter.setValueNotifyingHost (c.automatedTo); });
            // Joined before the checks, so the value is fully set and only the posted update is
            // left to run.
            automation.join();
        }
        else
        {
            parameter.setValueNotifyingHost (c.automatedTo);
        }

        EXPECT_EQ (selectedIndexIn (*editor, c), 0) << "moved before the posted update ran";
        ProcessorHelpers::pumpMessages (0);

        EXPECT_EQ (selectedIndexIn (*editor, c), c.expectedIndex);
        // A single "v" with no brackets means the switch added no gesture or value of its own on
        // top of the automation.
        EXPECT_EQ (heard.events(), "v") << "only the automation's own change";
        EXPECT_FLOAT_EQ (parameter.getValue(), c.automatedTo);
    }
}

TEST (EditorSegmentSwitch, APressThatChangesTheSelectionIsOneGesture)
{
    ZeltoAudioProcessor processor;
    // A plain value of 2 opens the oversampling switch on its third segment, index 2.
    ProcessorHelpers::setPlain (processor, ParamIds::oversampling, 2.0f);
    OpenEditor editor (processor);

    auto* oversampling = EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER");
    auto* scSource = EditorParts::controlIn<ScSourceSwitch> (*editor, "SC_SOURCE_CONTAINER");
    ASSERT_NE (oversampling, nullptr);
    ASSERT_NE (scSource, nullptr);
    EXPECT_EQ (oversampling->getSelectedIndex(), 2) << "opened at the parameter's value";

    auto& oversamplingParameter = ProcessorHelpers::parameter (processor, ParamIds::oversampling);
    GestureRecorder heard (oversamplingParameter);

    // The middle segment of the 84-unit switch.
    SyntheticMouse::click (*oversampling, { 42.0f, 17.0f });
    // The switch writes its three segments as 0, 0.5 and 1.0 normalised, so the middle one gives
    // 0.5.
    EXPECT_FLOAT_EQ (oversamplingParameter.getValue(), 0.5f);
    EXPECT_EQ (heard.events(), "(v)");

    // Its own posted update leaves it where the click put it; the same segment again writes nothing.
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (oversampling->getSelectedIndex(), 1);
    // A second click on the already selected segment must leave the recorded events at the single
    // gesture from before.
    SyntheticMouse::click (*oversampling, { 42.0f, 17.0f });
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (heard.events(), "(v)");

    auto& scParameter = ProcessorHelpers::parameter (processor, ParamIds::scSource);
    GestureRecorder heardSc (scParameter);
    // The click at x 80 on the sidechain switch selects index 1, which is written as 1.0 inside
    // one gesture.
    SyntheticMouse::click (*scSource, { 80.0f, 10.0f });
    EXPECT_FLOAT_EQ (scParameter.getValue(), 1.0f);
    EXPECT_EQ (heardSc.events(), "(v)");
    ProcessorHelpers::pumpMessages (0);
    EXPECT_EQ (scSource->getSelectedIndex(), 1);
}

// A host restoring its project while the window is open: every control follows, the segment
// switches and the rate knob's form once the posted updates have run.
TEST (EditorStateRestore, EveryControlFollowsARestoredState)
{
    ZeltoAudioProcessor source;
    ProcessorHelpers::setPlain (source, ParamIds::cutoff, 2500.0f);
    ProcessorHelpers::setPlain (source, ParamIds::oversampling, 2.0f);
    ProcessorHelpers::setPlain (source, ParamIds::scSource, 1.0f);
    ProcessorHelpers::setPlain (source, ParamIds::lfoSync, 1.0f);
    ProcessorHelpers::setPlain (source, ParamIds::lfoSpeedIdx, 11.0f);
    ProcessorHelpers::setPlain (source, ParamIds::slope, 1.0f);
    // The state is taken from a separate processor, so restoring it changes several parameters of
    // the edited one at once.
    const auto state = ProcessorHelpers::saveState (source);

    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    // Restored on a separate thread, as a host might do. It is joined before the pump, so every
    // posted update is queued by the time the message loop runs.
    std::thread host ([&]
                      { ProcessorHelpers::restoreState (processor, state); });
    host.join();
    ProcessorHelpers::pumpMessages (0);

    EXPECT_NEAR (EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER")->slider.getValue(), 2500.0, 1.0);
    EXPECT_EQ (EditorParts::controlIn<OversamplingSwitch> (*editor, "OVERSAMPLING_CONTAINER")->getSelectedIndex(), 2);
    EXPECT_EQ (EditorParts::controlIn<ScSourceSwitch> (*editor, "SC_SOURCE_CONTAINER")->getSelectedIndex(), 1);
    EXPECT_TRUE (EditorParts::controlIn<SwitchButton> (*editor, "SLOPE_CONTAINER")->toggleButton.getToggleState());
    EXPECT_TRUE (EditorParts::controlIn<SwitchButton> (*editor, "LFO_SYNC_CONTAINER")->toggleButton.getToggleState());
    // With sync restored on, the rate knob shows note-length index 11 as "1/4", so it must also
    // have been rewired from the restored state.
    EXPECT_EQ (readout (lfoRateKnob (editor)), "1/4");
}
