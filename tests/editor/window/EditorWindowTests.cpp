/*
 * Builds an editor from a processor and checks the window. It checks the constrainer's limits and
 * aspect ratio, and the size the editor opens at for each stored width. It checks where the logo,
 * preset bar and about panel sit in window pixels, and that the view is laid out on a 640 x 740
 * canvas and scaled to the window. Each of the nineteen controls is found by its container ID and
 * checked for its bounds, its tooltip and, for rotary knobs, its size class. Sizes are set with
 * setSize, with the height following the canvas ratio of 740 / 640.
 */
#include "support/OpenEditor.h"

#include <gtest/gtest.h>

#include <functional>

// The window itself: its size from the remembered width, what it places in window pixels, the
// scaled view and the nineteen controls in their containers.

TEST (EditorWindow, TheProcessorMakesTheEditor)
{
    ZeltoAudioProcessor processor;
    EXPECT_TRUE (processor.hasEditor());

    OpenEditor editor (processor);
    ASSERT_TRUE (editor.isOpen());
    EXPECT_EQ (processor.getActiveEditor(), editor.get());
    EXPECT_TRUE (editor->isResizable());
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('a')));

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 320);
    EXPECT_EQ (constrainer->getMinimumHeight(), 320);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1280);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1280);
    // The fixed ratio is width over height of the 640 x 740 canvas: 640 / 740 = 0.86486...
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 0.8648648648648649);
}

namespace
{
// One stored setting and the window size the editor is expected to open at for it.
struct StoredWidthCase
{
    const char* name;
    // Held as a var, so a void var can stand for a setting with no stored width at all.
    juce::var stored;
    int width, height;
};

// Heights are width × 740 / 640, taken after the width is clamped to 320..1280. So a stored 100
// opens at 320 x 370, and 5000 opens at 1280 x 1480. With nothing stored, the editor opens at 640
// x 740.
const StoredWidthCase storedWidthCases[] = {
    { "None", juce::var(), 640, 740 },
    { "Width336", 336, 336, 389 }, // 388.5 rounds up
    { "Width100", 100, 320, 370 },
    { "Width1280", 1280, 1280, 1480 }, // set directly, past the constrainer's height limit
    { "Width5000", 5000, 1280, 1480 },
};
} // namespace

TEST (EditorWindow, OpensAtTheStoredWidth)
{
    ZeltoAudioProcessor processor;

    // One processor serves every case, and each editor goes out of scope at the end of its
    // iteration. The width that editor writes as it closes is replaced by the next setWindowWidth
    // before the next editor opens.
    for (const auto& c : storedWidthCases)
    {
        StoredSettings::setWindowWidth (c.stored);
        OpenEditor editor (processor);

        EXPECT_EQ (editor->getWidth(), c.width) << c.name;
        EXPECT_EQ (editor->getHeight(), c.height) << c.name;
    }
}

namespace
{
// Expected bounds, in window pixels, of the three parts placed directly on the editor at one
// window size.
struct PlacementCase
{
    const char* name;
    int width, height;
    juce::Rectangle<int> logo, presetBar, aboutPanel;
};

// At 320 wide, the logo and preset bar take half of each 640 figure with the half dropped (133 →
// 66, 195 → 97). The about panel is not scaled: it stays inset 5 pixels from every window edge, so
// 640 - 10 = 630 and 320 - 10 = 310.
const PlacementCase placementCases[] = {
    { "Width640", 640, 740, { 50, 5, 133, 40 }, { 195, 8, 344, 34 }, { 5, 5, 630, 730 } },
    { "Width320", 320, 370, { 25, 2, 66, 20 }, { 97, 4, 172, 17 }, { 5, 5, 310, 360 } },
};
} // namespace

TEST (EditorWindow, PlacesTheLogoPresetBarAndAboutPanelInWindowPixels)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    // The same editor is resized from case to case, so the layout must follow each setSize without
    // reopening.
    for (const auto& c : placementCases)
    {
        SCOPED_TRACE (c.name);
        editor->setSize (c.width, c.height);

        auto* logo = EditorParts::childOfType<SimpleLogoComponent> (*editor);
        auto* presetBar = EditorParts::childOfType<PresetBar> (*editor);
        auto* aboutBox = EditorParts::childOfType<AboutBox> (*editor);
        auto* root = EditorParts::viewRoot (*editor);
        ASSERT_NE (logo, nullptr);
        ASSERT_NE (presetBar, nullptr);
        ASSERT_NE (aboutBox, nullptr);
        ASSERT_NE (root, nullptr);

        EXPECT_EQ (logo->getBounds(), c.logo);
        EXPECT_EQ (presetBar->getBounds(), c.presetBar);
        EXPECT_EQ (aboutBox->getBounds(), c.aboutPanel);
        // The about panel is already laid out at its bounds while still hidden.
        EXPECT_FALSE (aboutBox->isVisible());
        EXPECT_TRUE (logo->isVisible());
        EXPECT_TRUE (presetBar->isVisible());
        EXPECT_EQ (presetBar->getTooltip(), "Click name for preset menu; < / > to cycle");
        EXPECT_EQ (presetBar->getPresetName(), "--- Init ---");

        // The logo lets clicks through to the view.
        bool logoTakesClicks = true, childrenTakeClicks = true;
        logo->getInterceptsMouseClicks (logoTakesClicks, childrenTakeClicks);
        EXPECT_FALSE (logoTakesClicks);
        EXPECT_FALSE (childrenTakeClicks);

        // The view is laid out on the canvas and scaled as a whole.
        const auto scale = (float) c.width / 640.0f;
        // The view root keeps the canvas size whatever the window, and only its transform changes.
        // At 320 wide, for example, a scale of 0.5 maps 640 x 740 onto 320 x 370.
        EXPECT_EQ (root->getBounds(), juce::Rectangle<int> (0, 0, 640, 740));
        EXPECT_EQ (root->getTransform(), juce::AffineTransform::scale (scale));
        // Mapping the root's own bounds into the editor must give exactly the window area, so the
        // scaled view covers the whole window and nothing more.
        EXPECT_EQ (editor->getLocalArea (root, root->getLocalBounds()), juce::Rectangle<int> (0, 0, c.width, c.height));
        // The shared ScaleManager singleton must carry the same factor the view is drawn at.
        EXPECT_FLOAT_EQ (UiScale::ScaleManager::getInstance().scale, scale);
        EXPECT_FALSE (root->isOpaque());

        // Logo and preset bar lie in front of the view, the bar in front of the logo.
        EXPECT_GT (editor->getIndexOfChildComponent (logo), editor->getIndexOfChildComponent (root));
        // In JUCE, a child with a higher index is painted after, and so over, the children below
        // it.
        EXPECT_GT (editor->getIndexOfChildComponent (presetBar), editor->getIndexOfChildComponent (logo));
    }
}

namespace
{
// One control in its container: found by its type, with its tooltip.
struct ControlCase
{
    // The componentID the container is looked up by.
    const char* container;
    // Searches the container for its control. It is built with ofType, so several containers can
    // share one control type, such as RotaryKnob or Trimmer.
    std::function<juce::Component*(juce::Component& container)> find;
    const char* tooltip;
};

// Wraps EditorParts::childOfType in a std::function, so rows for different control types fit in
// one table.
template <typename Type>
std::function<juce::Component*(juce::Component&)> ofType()
{
    return [] (juce::Component& container) -> juce::Component*
    { return EditorParts::childOfType<Type> (container); };
}

// One row per control, nineteen in all. The tooltips are UTF-8 byte strings, which is why they are
// compared through String::fromUTF8.
std::vector<ControlCase> controlCases()
{
    return {
        { "WAVEFORM_CONTAINER", ofType<WaveformKnob>(), "LFO waveform shape \xe2\x80\x94 Shift+drag to set LFO phase offset" },
        { "FILTER_MIX_CONTAINER", ofType<FilterMixSlider>(), "Filter blend: low-pass to high-pass mix" },
        { "CUTOFF_CONTAINER", ofType<RotaryKnob>(), "Filter cutoff frequency" },
        { "RESONANCE_CONTAINER", ofType<RotaryKnob>(), "Filter resonance (Q factor)" },
        { "DRIVE_CONTAINER", ofType<VerticalSlider>(), "Input drive level" },
        { "OUTPUT_CONTAINER", ofType<VerticalSlider>(), "Output level trim" },
        { "OVERSAMPLING_CONTAINER", ofType<OversamplingSwitch>(), "Oversampling factor: 1x, 2x, or 4x" },
        { "SC_SOURCE_CONTAINER", ofType<ScSourceSwitch>(), "Sidechain source: internal (INT) or external (EXT)" },
        { "OTAJFET_CONTAINER", ofType<Trimmer>(), "Nonlinearity character: OTA (smooth) to JFET (crunchy)" },
        { "DRY_WET_CONTAINER", ofType<Trimmer>(), "Dry/Wet blend" },
        { "SLOPE_CONTAINER", ofType<SwitchButton>(), "Filter slope: 12 dB/oct or 24 dB/oct" },
        { "LFO_SPEED_CONTAINER", ofType<RotaryKnob>(), "LFO rate" },
        { "LFO_INTENSITY_CONTAINER", ofType<RotaryKnob>(), "LFO modulation depth" },
        { "LFO_SYNC_CONTAINER", ofType<SwitchButton>(), "LFO sync: free-running or host-synced" },
        { "ENV_ATTACK_CONTAINER", ofType<RotaryKnob>(), "Envelope follower attack time" },
        { "ENV_RELEASE_CONTAINER", ofType<RotaryKnob>(), "Envelope follower release time" },
        { "ENV_SENSITIVITY_CONTAINER", ofType<RotaryKnob>(), "Envelope follower sensitivity" },
        { "ENV_INTENSITY_CONTAINER", ofType<RotaryKnob>(), "Envelope follower modulation depth" },
        { "HAMBURGER_CONTAINER", ofType<HamburgerButton>(), "Settings / About" },
    };
}

// Returns the knob's size class as held by its look and feel, or -1 when the slider does not use
// RotaryKnobLookAndFeel. A -1 then fails the comparison instead of dereferencing null.
int rotarySizeClassOf (RotaryKnob& knob)
{
    auto* lookAndFeel = dynamic_cast<RotaryKnob::RotaryKnobLookAndFeel*> (&knob.slider.getLookAndFeel());
    return lookAndFeel != nullptr ? lookAndFeel->sizeClass : -1;
}
} // namespace

TEST (EditorWindow, PutsEachOfTheNineteenControlsIntoItsContainerAtEveryWidth)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    // 1000 lies between the limits but off the 640 design width, so the layout is also checked at
    // a scale of 1.5625.
    for (const int width : { 640, 320, 1000 })
    {
        // 1.15625 is 740 / 640, which keeps the window on the canvas ratio; for example, 1000
        // gives 1156.25, rounded to 1156.
        editor->setSize (width, (int) std::lround (width * 1.15625));

        for (const auto& c : controlCases())
        {
            SCOPED_TRACE (juce::String (c.container) + " at " + juce::String (width));
            auto* container = EditorParts::findWithID (*editor, c.container);
            ASSERT_NE (container, nullptr);
            // With exactly one child, hit-testing at the container's centre can only reach the
            // control or something inside it.
            ASSERT_EQ (container->getNumChildComponents(), 1) << "the container holds the control alone";

            auto* control = c.find (*container);
            ASSERT_NE (control, nullptr);
            EXPECT_TRUE (control->isVisible());
            // The control fills its container, measured in the container's own coordinates.
            EXPECT_EQ (control->getBounds(), container->getLocalBounds());

            auto* tooltipClient = dynamic_cast<juce::SettableTooltipClient*> (control);
            ASSERT_NE (tooltipClient, nullptr);
            EXPECT_EQ (tooltipClient->getTooltip(), juce::String::fromUTF8 (c.tooltip));

            // The tooltip window asks what lies under the pointer, which may be a child.
            auto* underPointer = container->getComponentAt (container->getLocalBounds().getCentre());
            // getComponentAt returns the deepest child at the point, such as a slider inside a
            // knob. That child, not only the control, must report the control's tooltip.
            auto* shownTip = dynamic_cast<juce::TooltipClient*> (underPointer);
            ASSERT_NE (shownTip, nullptr);
            EXPECT_EQ (shownTip->getTooltip(), juce::String::fromUTF8 (c.tooltip));
        }
    }

    // Two large knobs, six small ones.
    for (const auto* id : { "CUTOFF_CONTAINER", "RESONANCE_CONTAINER" })
        EXPECT_EQ (rotarySizeClassOf (*EditorParts::controlIn<RotaryKnob> (*editor, id)), (int) UiScale::SizeClass::Large) << id;

    for (const auto* id : { "LFO_SPEED_CONTAINER", "LFO_INTENSITY_CONTAINER", "ENV_ATTACK_CONTAINER", "ENV_RELEASE_CONTAINER", "ENV_SENSITIVITY_CONTAINER", "ENV_INTENSITY_CONTAINER" })
        EXPECT_EQ (rotarySizeClassOf (*EditorParts::controlIn<RotaryKnob> (*editor, id)), (int) UiScale::SizeClass::Small) << id;
}

TEST (EditorWindow, KnobReadoutsUseTheirFormatters)
{
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    // Both knobs are looked up by the container IDs used in the control table.
    auto* cutoff = EditorParts::controlIn<RotaryKnob> (*editor, "CUTOFF_CONTAINER");
    auto* speed = EditorParts::controlIn<RotaryKnob> (*editor, "LFO_SPEED_CONTAINER");
    ASSERT_NE (cutoff, nullptr);
    ASSERT_NE (speed, nullptr);

    ASSERT_TRUE ((bool) cutoff->valueFormatter);
    // The formatters are called with the sliders' values on a fresh processor. The expected texts
    // show cutoff at 1000 with whole hertz, and LFO speed at 1.0 with one decimal.
    EXPECT_EQ (cutoff->valueFormatter (cutoff->slider.getValue()), "1000 Hz");
    ASSERT_TRUE ((bool) speed->valueFormatter);
    EXPECT_EQ (speed->valueFormatter (speed->slider.getValue()), "1.0 Hz");

    // The others read two decimals.
    for (const auto* id : { "RESONANCE_CONTAINER", "LFO_INTENSITY_CONTAINER", "ENV_ATTACK_CONTAINER", "ENV_RELEASE_CONTAINER", "ENV_SENSITIVITY_CONTAINER", "ENV_INTENSITY_CONTAINER" })
        EXPECT_FALSE ((bool) EditorParts::controlIn<RotaryKnob> (*editor, id)->valueFormatter) << id;
}
