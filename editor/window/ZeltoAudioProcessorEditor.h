#pragma once

#include "editor/about/AboutBox.h"
#include "editor/jive/Jive.h"
#include "editor/presets/PresetBar.h"
#include "editor/window/CoalescedUpdate.h"
#include "engine/ZeltoAudioProcessor.h"
#include "ui/UiScale.h"
#include "ui/controls/buttons/HamburgerButton.h"
#include "ui/controls/buttons/OversamplingSwitch.h"
#include "ui/controls/buttons/ScSourceSwitch.h"
#include "ui/controls/buttons/SwitchButton.h"
#include "ui/controls/knobs/RotaryKnob.h"
#include "ui/controls/knobs/WaveformKnob.h"
#include "ui/controls/sliders/FilterMixSlider.h"
#include "ui/controls/sliders/Trimmer.h"
#include "ui/controls/sliders/VerticalSlider.h"
#include "ui/logos/SimpleLogoComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The plug-in's window. The view is built once on a 640 x 740 canvas and shown through one
// scale transform of width / 640; the header's logo, the preset bar and the about panel are
// placed in window pixels. Every control is bound to its parameter; the window remembers its
// width and rebuilds itself in the new colours when the theme changes. Message thread only,
// except parameterChanged.
class ZeltoAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::Timer
{
public:
    explicit ZeltoAudioProcessorEditor (ZeltoAudioProcessor& processorToEdit);
    ~ZeltoAudioProcessorEditor() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // Any thread: only wakes the switch update, which reads the parameters itself.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void timerCallback() override;

    void buildView();
    void rewireLfoSpeedKnob();
    void buildNoiseImage();

    // How many times the segment switches and the rate knob's form were brought in line with
    // their parameters after changes.
    int switchUpdateCount() const noexcept { return switchUpdate.runs(); }

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void rebuildForNewTheme();
    void showSwitchParameters();
    bool lfoSyncIsHost() const;
    void placeControls();
    void writeWindowWidth (int width) const;

    ZeltoAudioProcessor& processorRef;

    jive::Interpreter interpreter;
    std::unique_ptr<jive::GuiItem> view;

    std::unique_ptr<AboutBox> aboutBox;
    std::unique_ptr<PresetBar> presetBar;
    std::unique_ptr<SimpleLogoComponent> simpleLogo;
    juce::Image noiseImage;

    std::unique_ptr<HamburgerButton> hamburgerButton;
    std::unique_ptr<WaveformKnob> waveformKnob;
    std::unique_ptr<FilterMixSlider> filterMixSlider;
    std::unique_ptr<SwitchButton> slopeSwitch;
    std::unique_ptr<SwitchButton> lfoSyncSwitch;
    std::unique_ptr<RotaryKnob> cutoffKnob;
    std::unique_ptr<RotaryKnob> resonanceKnob;
    std::unique_ptr<RotaryKnob> lfoSpeedKnob;
    std::unique_ptr<RotaryKnob> lfoIntensityKnob;
    std::unique_ptr<RotaryKnob> envAttackKnob;
    std::unique_ptr<RotaryKnob> envReleaseKnob;
    std::unique_ptr<RotaryKnob> envSensitivityKnob;
    std::unique_ptr<RotaryKnob> envIntensityKnob;
    std::unique_ptr<Trimmer> nonlinearityTrimmer;
    std::unique_ptr<Trimmer> dryWetTrimmer;
    std::unique_ptr<OversamplingSwitch> oversamplingSwitch;
    std::unique_ptr<ScSourceSwitch> scSourceSwitch;
    std::unique_ptr<VerticalSlider> driveSlider;
    std::unique_ptr<VerticalSlider> outputSlider;

    std::unique_ptr<SliderAttachment> cutoffAttachment;
    std::unique_ptr<SliderAttachment> resonanceAttachment;
    std::unique_ptr<SliderAttachment> driveAttachment;
    std::unique_ptr<SliderAttachment> nonlinearityAttachment;
    std::unique_ptr<SliderAttachment> dryWetAttachment;
    std::unique_ptr<SliderAttachment> outputAttachment;
    std::unique_ptr<ButtonAttachment> slopeAttachment;
    std::unique_ptr<SliderAttachment> mixAttachment;
    std::unique_ptr<SliderAttachment> waveformAttachment;
    std::unique_ptr<SliderAttachment> phaseAttachment;
    std::unique_ptr<ButtonAttachment> lfoSyncAttachment;
    std::unique_ptr<SliderAttachment> lfoSpeedAttachment;
    std::unique_ptr<SliderAttachment> lfoIntensityAttachment;
    std::unique_ptr<SliderAttachment> envAttackAttachment;
    std::unique_ptr<SliderAttachment> envReleaseAttachment;
    std::unique_ptr<SliderAttachment> envSensitivityAttachment;
    std::unique_ptr<SliderAttachment> envIntensityAttachment;

    std::unique_ptr<juce::TooltipWindow> tooltipWindow;

    int lastSavedWidth = 0;

    // The parameter the rate knob is attached to, and whether its slider is being dragged: a
    // rewire in the middle of a drag hands the host's gesture over to the other parameter.
    juce::RangedAudioParameter* lfoSpeedAttachedParameter = nullptr;
    bool lfoSpeedDragging = false;

    // Woken by the parameter listener on any thread; cancelled before the members go.
    CoalescedUpdate switchUpdate { [this]
                                   { showSwitchParameters(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZeltoAudioProcessorEditor)
};
