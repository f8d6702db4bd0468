// The editor's controls: where each goes, what it shows and which parameter it is bound to.

#include "editor/view/PluginView.h"
#include "editor/window/ValueTexts.h"
#include "editor/window/ZeltoAudioProcessorEditor.h"
#include "engine/ParamIds.h"

namespace
{
// The container's component, or nullptr when the view has no element of that id.
juce::Component* containerIn (jive::GuiItem& view, const char* containerId)
{
    if (auto* item = jive::findItemWithID (view, juce::Identifier (containerId)))
        return item->getComponent().get();

    return nullptr;
}

void putInto (juce::Component& container, juce::Component& control)
{
    container.addAndMakeVisible (control);
    control.setBounds (0, 0, container.getWidth(), container.getHeight());
}

// A segment press is one complete change to the host, as a click on a button attachment is.
// A value already in force (the switch was behind a posted update) is not written again.
void setAsCompleteGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    if (parameter.getValue() == normalisedValue)
        return;

    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
} // namespace

void ZeltoAudioProcessorEditor::buildView()
{
    buildNoiseImage();

    auto tree = createPluginView();
    view = interpreter.interpret (tree);

    if (view == nullptr)
        return;

    auto& parameters = processorRef.parameters;
    const auto root = view->getComponent();

    if (root->isOpaque())
        root->setOpaque (false);

    root->setColour (juce::ResizableWindow::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*root);

    const auto attachTo = [this] (const char* containerId, juce::Component& control) -> bool
    {
        auto* container = containerIn (*view, containerId);

        if (container == nullptr)
            return false;

        putInto (*container, control);
        return true;
    };

    const auto placeKnob = [&] (const char* containerId,
                                const char* parameterId,
                                std::unique_ptr<RotaryKnob>& knob,
                                std::unique_ptr<SliderAttachment>& attachment,
                                UiScale::SizeClass sizeClass)
    {
        knob = std::make_unique<RotaryKnob> (sizeClass);

        if (attachTo (containerId, *knob))
            attachment = std::make_unique<SliderAttachment> (parameters, parameterId, knob->slider);
    };

    const auto placeFader = [&] (const char* containerId,
                                 const char* parameterId,
                                 std::unique_ptr<VerticalSlider>& fader,
                                 std::unique_ptr<SliderAttachment>& attachment)
    {
        fader = std::make_unique<VerticalSlider>();

        if (attachTo (containerId, *fader))
            attachment = std::make_unique<SliderAttachment> (parameters, parameterId, fader->slider);
    };

    // 1: the LFO shape and its phase. The knob tells the dragged slider when a drag starts and
    // ends, and its attachment frames the drag as one gesture.
    waveformKnob = std::make_unique<WaveformKnob>();
    waveformKnob->setTooltip (juce::String::fromUTF8 ("LFO waveform shape \xe2\x80\x94 Shift+drag to set LFO phase offset"));

    if (attachTo ("WAVEFORM_CONTAINER", *waveformKnob))
    {
        waveformAttachment = std::make_unique<SliderAttachment> (parameters, ParamIds::lfoWaveform, waveformKnob->waveformSlider);
        phaseAttachment = std::make_unique<SliderAttachment> (parameters, ParamIds::lfoPhase, waveformKnob->phaseSlider);
    }

    // 2
    filterMixSlider = std::make_unique<FilterMixSlider>();
    filterMixSlider->setTooltip ("Filter blend: low-pass to high-pass mix");

    if (attachTo ("FILTER_MIX_CONTAINER", *filterMixSlider))
        mixAttachment = std::make_unique<SliderAttachment> (parameters, ParamIds::mix, filterMixSlider->slider);

    // 3 to 6
    placeKnob ("CUTOFF_CONTAINER", ParamIds::cutoff, cutoffKnob, cutoffAttachment, UiScale::SizeClass::Large);
    if (cutoffKnob != nullptr)
    {
        cutoffKnob->valueFormatter = ValueTexts::cutoffText;
        cutoffKnob->repaint();
        cutoffKnob->setTooltip ("Filter cutoff frequency");
    }

    placeKnob ("RESONANCE_CONTAINER", ParamIds::resonance, resonanceKnob, resonanceAttachment, UiScale::SizeClass::Large);
    if (resonanceKnob != nullptr)
        resonanceKnob->setTooltip ("Filter resonance (Q factor)");

    placeFader ("DRIVE_CONTAINER", ParamIds::drive, driveSlider, driveAttachment);
    if (driveSlider != nullptr)
        driveSlider->setTooltip ("Input drive level");

    placeFader ("OUTPUT_CONTAINER", ParamIds::output, outputSlider, outputAttachment);
    if (outputSlider != nullptr)
        outputSlider->setTooltip ("Output level trim");

    // 7 and 8: no attachment; a press that changes the selection writes the parameter as one
    // gesture, and the parameter listener moves the switch when the value changes elsewhere.
    oversamplingSwitch = std::make_unique<OversamplingSwitch>();

    if (attachTo ("OVERSAMPLING_CONTAINER", *oversamplingSwitch))
    {
        if (auto* parameter = parameters.getParameter (ParamIds::oversampling))
            oversamplingSwitch->setSelectedIndex (ValueTexts::oversamplingIndexFor (parameter->getValue()));

        oversamplingSwitch->onChange = [this] (int index)
        {
            if (auto* parameter = processorRef.parameters.getParameter (ParamIds::oversampling))
                setAsCompleteGesture (*parameter, (float) index * 0.5f);
        };

        parameters.addParameterListener (ParamIds::oversampling, this);
    }

    oversamplingSwitch->setTooltip ("Oversampling factor: 1x, 2x, or 4x");

    scSourceSwitch = std::make_unique<ScSourceSwitch>();

    if (attachTo ("SC_SOURCE_CONTAINER", *scSourceSwitch))
    {
        if (auto* parameter = parameters.getParameter (ParamIds::scSource))
            scSourceSwitch->setSelectedIndex (ValueTexts::scSourceIndexFor (parameter->getValue()));

        scSourceSwitch->onChange = [this] (int index)
        {
            if (auto* parameter = processorRef.parameters.getParameter (ParamIds::scSource))
                setAsCompleteGesture (*parameter, (float) index);
        };

        parameters.addParameterListener (ParamIds::scSource, this);
    }

    scSourceSwitch->setTooltip ("Sidechain source: internal (INT) or external (EXT)");

    // 9 to 11
    nonlinearityTrimmer = std::make_unique<Trimmer> ("OTA", "JFET");
    nonlinearityTrimmer->setTooltip ("Nonlinearity character: OTA (smooth) to JFET (crunchy)");

    if (attachTo ("OTAJFET_CONTAINER", *nonlinearityTrimmer))
        nonlinearityAttachment = std::make_unique<SliderAttachment> (parameters, ParamIds::nonlinearity, nonlinearityTrimmer->slider);

    dryWetTrimmer = std::make_unique<Trimmer> ("DRY", "WET");
    dryWetTrimmer->setTooltip ("Dry/Wet blend");

    if (attachTo ("DRY_WET_CONTAINER", *dryWetTrimmer))
        dryWetAttachment = std::make_unique<SliderAttachment> (parameters, ParamIds::dryWet, dryWetTrimmer->slider);

    slopeSwitch = std::make_unique<SwitchButton> ("12", "24");
    slopeSwitch->setTooltip ("Filter slope: 12 dB/oct or 24 dB/oct");

    if (attachTo ("SLOPE_CONTAINER", *slopeSwitch))
        slopeAttachment = std::make_unique<ButtonAttachment> (parameters, ParamIds::slope, slopeSwitch->toggleButton);

    // 12: bound by the rewiring, even where it is shown nowhere.
    lfoSpeedKnob = std::make_unique<RotaryKnob> (UiScale::SizeClass::Small);
    lfoSpeedKnob->setTooltip ("LFO rate");
    lfoSpeedKnob->slider.onDragStart = [this]
    { lfoSpeedDragging = true; };
    lfoSpeedKnob->slider.onDragEnd = [this]
    { lfoSpeedDragging = false; };
    attachTo ("LFO_SPEED_CONTAINER", *lfoSpeedKnob);
    rewireLfoSpeedKnob();

    // 13
    placeKnob ("LFO_INTENSITY_CONTAINER", ParamIds::lfoIntensity, lfoIntensityKnob, lfoIntensityAttachment, UiScale::SizeClass::Small);
    if (lfoIntensityKnob != nullptr)
        lfoIntensityKnob->setTooltip ("LFO modulation depth");

    // 14
    lfoSyncSwitch = std::make_unique<SwitchButton> ("FREE", "HOST");
    lfoSyncSwitch->setTooltip ("LFO sync: free-running or host-synced");

    if (attachTo ("LFO_SYNC_CONTAINER", *lfoSyncSwitch))
    {
        lfoSyncAttachment = std::make_unique<ButtonAttachment> (parameters, ParamIds::lfoSync, lfoSyncSwitch->toggleButton);
        parameters.addParameterListener (ParamIds::lfoSync, this);
    }

    // 15 to 18
    placeKnob ("ENV_ATTACK_CONTAINER", ParamIds::envAttack, envAttackKnob, envAttackAttachment, UiScale::SizeClass::Small);
    if (envAttackKnob != nullptr)
        envAttackKnob->setTooltip ("Envelope follower attack time");

    placeKnob ("ENV_RELEASE_CONTAINER", ParamIds::envRelease, envReleaseKnob, envReleaseAttachment, UiScale::SizeClass::Small);
    if (envReleaseKnob != nullptr)
        envReleaseKnob->setTooltip ("Envelope follower release time");

    placeKnob ("ENV_SENSITIVITY_CONTAINER", ParamIds::envSensitivity, envSensitivityKnob, envSensitivityAttachment, UiScale::SizeClass::Small);
    if (envSensitivityKnob != nullptr)
        envSensitivityKnob->setTooltip ("Envelope follower sensitivity");

    placeKnob ("ENV_INTENSITY_CONTAINER", ParamIds::envIntensity, envIntensityKnob, envIntensityAttachment, UiScale::SizeClass::Small);
    if (envIntensityKnob != nullptr)
        envIntensityKnob->setTooltip ("Envelope follower modulation depth");

    // 19: its click is the editor's (see mouseDown), so onClick stays empty.
    hamburgerButton = std::make_unique<HamburgerButton>();
    hamburgerButton->setTooltip ("Settings / About");
    attachTo ("HAMBURGER_CONTAINER", *hamburgerButton);

    // Every click inside the view reaches mouseDown.
    root->addMouseListener (this, true);
}

void ZeltoAudioProcessorEditor::rewireLfoSpeedKnob()
{
    if (lfoSpeedKnob == nullptr)
        return;

    // The old attachment goes without ending the gesture its drag began, and the new one would
    // end a gesture it never began: the host must see both framed.
    if (lfoSpeedDragging && lfoSpeedAttachedParameter != nullptr)
        lfoSpeedAttachedParameter->endChangeGesture();

    lfoSpeedAttachment.reset();

    auto& slider = lfoSpeedKnob->slider;
    const auto hostSynced = lfoSyncIsHost();

    // The attachment below brings the parameter's own range; these show the right form until
    // then. The slider keeps its skew.
    if (hostSynced)
    {
        slider.setRange (0.0, 15.0, 1.0);
        lfoSpeedKnob->valueFormatter = ValueTexts::syncRateText;
    }
    else
    {
        slider.setRange (0.1, 20.0, 0.01);
        lfoSpeedKnob->valueFormatter = ValueTexts::freeRateText;
    }

    lfoSpeedKnob->repaint();

    const auto* attachedId = hostSynced ? ParamIds::lfoSpeedIdx : ParamIds::lfoSpeed;
    lfoSpeedAttachment = std::make_unique<SliderAttachment> (processorRef.parameters, attachedId, slider);
    lfoSpeedAttachedParameter = processorRef.parameters.getParameter (attachedId);

    if (lfoSpeedDragging && lfoSpeedAttachedParameter != nullptr)
        lfoSpeedAttachedParameter->beginChangeGesture();
}

bool ZeltoAudioProcessorEditor::lfoSyncIsHost() const
{
    // "LFO_SYNC" truncated to a whole number is 1, compared without a conversion that a value
    // out of range would make undefined.
    const auto* syncValue = processorRef.parameters.getRawParameterValue (ParamIds::lfoSync);
    const auto sync = syncValue != nullptr ? syncValue->load() : 0.0f;
    return sync >= 1.0f && sync < 2.0f;
}

void ZeltoAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float)
{
    // Runs on whichever thread changed the parameter, the audio thread among them: it only wakes
    // the update, which reads the values in force on the message thread. However many changes
    // come before it runs, they cost one update.
    if (parameterID == ParamIds::oversampling || parameterID == ParamIds::lfoSync || parameterID == ParamIds::scSource)
        switchUpdate.changed();
}

void ZeltoAudioProcessorEditor::showSwitchParameters()
{
    auto& parameters = processorRef.parameters;

    // setSelectedIndex repaints only a switch that moves, and calls no onChange.
    if (oversamplingSwitch != nullptr)
        if (auto* parameter = parameters.getParameter (ParamIds::oversampling))
            oversamplingSwitch->setSelectedIndex (juce::jlimit (0, 2, ValueTexts::oversamplingIndexFor (parameter->getValue())));

    if (scSourceSwitch != nullptr)
        if (auto* parameter = parameters.getParameter (ParamIds::scSource))
            scSourceSwitch->setSelectedIndex (juce::jlimit (0, 1, ValueTexts::scSourceIndexFor (parameter->getValue())));

    // The knob is rebound only when the form it shows is no longer the one "LFO_SYNC" asks for.
    if (lfoSpeedKnob != nullptr)
    {
        const auto* wanted = parameters.getParameter (lfoSyncIsHost() ? ParamIds::lfoSpeedIdx : ParamIds::lfoSpeed);

        if (lfoSpeedAttachedParameter != wanted)
            rewireLfoSpeedKnob();
    }
}
