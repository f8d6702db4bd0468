#include "editor/window/ZeltoAudioProcessorEditor.h"

#include "editor/window/AboutPanelClicks.h"
#include "editor/window/EditorLayout.h"
#include "editor/window/NoiseTile.h"
#include "engine/ParamIds.h"
#include "ui/SettingsManager.h"
#include "ui/ThemeManager.h"

#include <cmath>

namespace
{
constexpr int widthSaveDelayMs = 500;
constexpr int tooltipDelayMs = 700;
} // namespace

ZeltoAudioProcessorEditor::ZeltoAudioProcessorEditor (ZeltoAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit)
    , processorRef (processorToEdit)
{
    aboutBox = std::make_unique<AboutBox>();
    presetBar = std::make_unique<PresetBar> (processorRef.parameters);
    simpleLogo = std::make_unique<SimpleLogoComponent>();

    addChildComponent (*aboutBox);

    // Clicks on the logo fall through to the view beneath it.
    addAndMakeVisible (*simpleLogo);
    simpleLogo->setInterceptsMouseClicks (false, false);

    buildView();

    addAndMakeVisible (*presetBar);

    setResizable (true, true);

    // Applied to the current 0 x 0 size at once: the first layout happens here, at 320 x 320.
    setResizeLimits (EditorLayout::minimumSize, EditorLayout::minimumSize, EditorLayout::maximumSize, EditorLayout::maximumSize);

    if (auto* editorConstrainer = getConstrainer())
        editorConstrainer->setFixedAspectRatio (EditorLayout::aspectRatio);

    auto width = EditorLayout::designWidth;
    auto height = EditorLayout::designHeight;
    auto& settings = SettingsManager::getInstance();

    if (settings.getProperties() != nullptr)
    {
        width = settings.readWindowWidth();
        height = EditorLayout::heightForWidth (width);
    }

    // Set directly: the constrainer would hold the height of the widest window to 1280.
    lastSavedWidth = width;
    setSize (width, height);

    tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    presetBar->setTooltip ("Click name for preset menu; < / > to cycle");

    ThemeManager::getInstance().addListener (this, [this]
                                             { rebuildForNewTheme(); });
}

ZeltoAudioProcessorEditor::~ZeltoAudioProcessorEditor()
{
    // A drag still in progress ends while the host can still hear it: the waveform knob's while
    // its slider's attachment listens, the rate knob's as the theme rebuild ends it.
    if (waveformKnob != nullptr)
        waveformKnob->endDrag();

    if (lfoSpeedDragging && lfoSpeedAttachedParameter != nullptr)
        lfoSpeedAttachedParameter->endChangeGesture();

    ThemeManager::getInstance().removeListener (this);
    stopTimer();
    writeWindowWidth (getWidth());

    // No listener call is running once these return: later ones can no longer reach the editor.
    processorRef.parameters.removeParameterListener (ParamIds::oversampling, this);
    processorRef.parameters.removeParameterListener (ParamIds::lfoSync, this);
    processorRef.parameters.removeParameterListener (ParamIds::scSource, this);
    switchUpdate.cancel();

    // The members go in reverse order of declaration: tooltip window, attachments, controls,
    // noise image, logo, preset bar, about panel, view, interpreter.
}

void ZeltoAudioProcessorEditor::writeWindowWidth (int width) const
{
    auto& settings = SettingsManager::getInstance();

    if (settings.getProperties() != nullptr)
        settings.writeWindowWidth (width);
}

void ZeltoAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (view == nullptr || aboutBox == nullptr)
        return;

    const auto root = view->getComponent();
    const auto position = e.getEventRelativeTo (root.get()).position;
    const juce::Point<int> designPosition { (int) std::lround (position.x), (int) std::lround (position.y) };

    const auto action = AboutPanelClicks::actionFor (e.mods.isRightButtonDown(), aboutBox->isVisible(), designPosition);

    const auto showPanel = [this]
    {
        aboutBox->setVisible (true);
        aboutBox->toFront (false);
    };

    switch (action)
    {
        case AboutPanelClicks::Action::none:
            break;

        case AboutPanelClicks::Action::hide:
            aboutBox->setVisible (false);
            break;

        case AboutPanelClicks::Action::show:
            aboutBox->setBounds (EditorLayout::aboutPanelBounds (getWidth(), getHeight()));
            showPanel();
            break;

        case AboutPanelClicks::Action::toggle:
            aboutBox->setBounds (EditorLayout::aboutPanelBounds (getWidth(), getHeight()));

            if (aboutBox->isVisible())
                aboutBox->setVisible (false);
            else
                showPanel();

            break;
    }
}

void ZeltoAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (ThemeManager::getInstance().getCurrentTheme().getBackgroundColour());
}

void ZeltoAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (! noiseImage.isValid() || ThemeManager::getInstance().getCurrentTheme().noise == 0)
        return;

    // Anchored at the window's corner, so the tile keeps its pixel size at every scale.
    g.setTiledImageFill (noiseImage, 0, 0, NoiseTile::overlayOpacity);
    g.fillAll();
}

bool ZeltoAudioProcessorEditor::keyPressed (const juce::KeyPress&)
{
    return false;
}

void ZeltoAudioProcessorEditor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // Saved once the size has settled.
    if (width != lastSavedWidth)
        startTimer (widthSaveDelayMs);

    if (aboutBox != nullptr)
        aboutBox->setBounds (EditorLayout::aboutPanelBounds (width, height));

    const auto scale = EditorLayout::scaleFor (width);
    UiScale::ScaleManager::getInstance().scale = scale;

    if (simpleLogo != nullptr)
    {
        simpleLogo->setBounds (EditorLayout::logoBounds (scale));
        simpleLogo->toFront (false);
    }

    if (presetBar != nullptr)
    {
        presetBar->setBounds (EditorLayout::presetBarBounds (scale));
        presetBar->toFront (false);
    }

    if (view == nullptr)
        return;

    const auto root = view->getComponent();
    root->setTransform (juce::AffineTransform::scale (scale));
    root->setBounds (0, 0, EditorLayout::designWidth, EditorLayout::designHeight);

    placeControls();
}

void ZeltoAudioProcessorEditor::placeControls()
{
    const auto place = [this] (juce::Component* control, const char* containerId)
    {
        if (control == nullptr)
            return;

        if (auto* item = jive::findItemWithID (*view, juce::Identifier (containerId)))
            control->setBounds (item->getComponent()->getLocalBounds());
    };

    place (hamburgerButton.get(), "HAMBURGER_CONTAINER");
    place (waveformKnob.get(), "WAVEFORM_CONTAINER");
    place (filterMixSlider.get(), "FILTER_MIX_CONTAINER");
    place (slopeSwitch.get(), "SLOPE_CONTAINER");
    place (lfoSyncSwitch.get(), "LFO_SYNC_CONTAINER");
    place (oversamplingSwitch.get(), "OVERSAMPLING_CONTAINER");
    place (scSourceSwitch.get(), "SC_SOURCE_CONTAINER");
    place (cutoffKnob.get(), "CUTOFF_CONTAINER");
    place (resonanceKnob.get(), "RESONANCE_CONTAINER");
    place (lfoSpeedKnob.get(), "LFO_SPEED_CONTAINER");
    place (lfoIntensityKnob.get(), "LFO_INTENSITY_CONTAINER");
    place (envAttackKnob.get(), "ENV_ATTACK_CONTAINER");
    place (envReleaseKnob.get(), "ENV_RELEASE_CONTAINER");
    place (envSensitivityKnob.get(), "ENV_SENSITIVITY_CONTAINER");
    place (envIntensityKnob.get(), "ENV_INTENSITY_CONTAINER");
    place (driveSlider.get(), "DRIVE_CONTAINER");
    place (nonlinearityTrimmer.get(), "OTAJFET_CONTAINER");
    place (dryWetTrimmer.get(), "DRY_WET_CONTAINER");
    place (outputSlider.get(), "OUTPUT_CONTAINER");
}

void ZeltoAudioProcessorEditor::timerCallback()
{
    stopTimer();

    // Remembered unclamped, so that a window held below the limits is not saved again and again.
    lastSavedWidth = getWidth();
    writeWindowWidth (lastSavedWidth);
}

void ZeltoAudioProcessorEditor::buildNoiseImage()
{
    noiseImage = NoiseTile::render (ThemeManager::getInstance().getCurrentTheme());
}

void ZeltoAudioProcessorEditor::rebuildForNewTheme()
{
    // The rate knob goes without its drag ending: its gesture is closed here, or the next
    // rewire would open another that nothing ends.
    if (lfoSpeedDragging && lfoSpeedAttachedParameter != nullptr)
        lfoSpeedAttachedParameter->endChangeGesture();

    lfoSpeedDragging = false;

    // The waveform knob's drag ends while its slider's attachment can still tell the host.
    if (waveformKnob != nullptr)
        waveformKnob->endDrag();

    cutoffAttachment.reset();
    resonanceAttachment.reset();
    driveAttachment.reset();
    nonlinearityAttachment.reset();
    dryWetAttachment.reset();
    outputAttachment.reset();
    slopeAttachment.reset();
    mixAttachment.reset();
    waveformAttachment.reset();
    phaseAttachment.reset();
    lfoSyncAttachment.reset();
    lfoSpeedAttachment.reset();
    lfoIntensityAttachment.reset();
    envAttackAttachment.reset();
    envReleaseAttachment.reset();
    envSensitivityAttachment.reset();
    envIntensityAttachment.reset();

    if (view != nullptr)
        removeChildComponent (view->getComponent().get());

    hamburgerButton.reset();
    oversamplingSwitch.reset();
    scSourceSwitch.reset();
    cutoffKnob.reset();
    resonanceKnob.reset();
    lfoSpeedKnob.reset();
    lfoIntensityKnob.reset();
    envAttackKnob.reset();
    envReleaseKnob.reset();
    envSensitivityKnob.reset();
    envIntensityKnob.reset();
    driveSlider.reset();
    nonlinearityTrimmer.reset();
    dryWetTrimmer.reset();
    outputSlider.reset();
    waveformKnob.reset();
    filterMixSlider.reset();
    slopeSwitch.reset();
    lfoSyncSwitch.reset();

    view.reset();

    // Registers the parameter listeners again; the parameter tree keeps each only once.
    buildView();

    if (presetBar != nullptr)
        presetBar->toFront (false);

    if (simpleLogo != nullptr)
        simpleLogo->toFront (false);

    resized();
    repaint();
}
