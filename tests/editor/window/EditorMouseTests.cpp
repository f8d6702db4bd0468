/*
 * Runs the click table once per window width (640 and 320), skipping when no X display is
 * available. Each row gets a fresh editor shown in a real window. It may first open the about
 * panel, then sends one click through the window's peer at the row's scaled position and checks
 * the panel's visibility. When the panel ends up shown, the test also checks its bounds and that
 * it lies in front of the preset bar.
 */
#include "support/OnScreen.h"
#include "support/OpenEditor.h"

#include <gtest/gtest.h>

// Clicks that open and close the about panel, delivered the way the window system delivers them:
// through the window's peer, to whatever lies under the pointer. Positions are given in design
// units and scaled to the window.

namespace
{
// Each row gives the button, whether the panel is opened first, where the click lands, and whether
// the panel should be visible afterwards.
struct MouseCase
{
    const char* name;
    bool rightButton;
    bool panelShownBefore;
    float x, y; // design units
    bool panelShownAfter;
};

const MouseCase mouseCases[] = {
    { "RightOnTheOversamplingSwitch", true, false, 600, 20, false },
    { "RightOnTheHeader", true, false, 300, 45, true },
    { "RightOnTheSmallLogo", true, false, 100, 25, true }, // the logo lets the click through
    { "RightInTheBody", true, false, 300, 60, false },
    { "RightOnAKnob", true, false, 230, 190, false },
    { "RightOnTheBorderWhileShown", true, true, 3, 600, false },
    { "LeftOnTheSettingsButton", false, false, 20, 20, true },
    { "LeftOnTheSettingsButtonWhileShown", false, true, 20, 20, false }, // the panel lies over it
    { "LeftOnTheBorderWhileShown", false, true, 3, 600, false },
    { "LeftOnThePanelWhileShown", false, true, 320, 300, false },
    { "LeftElsewhereWhileHidden", false, false, 300, 300, false },
    { "LeftOnTheHeaderWhileHidden", false, false, 300, 45, false },
};

class EditorMouse : public ::testing::TestWithParam<int>
{
};

std::string widthName (const ::testing::TestParamInfo<int>& info) { return "Width" + std::to_string (info.param); }

// Sends a press with the button held, then a release with no modifiers one millisecond later, both
// at the same position, so the peer's own hit testing picks the target.
void click (juce::ComponentPeer& peer, juce::Point<float> position, bool rightButton)
{
    const auto button = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
    const auto now = juce::Time::currentTimeMillis();
    const auto type = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressure = juce::MouseInputSource::defaultPressure;
    const auto orientation = juce::MouseInputSource::defaultOrientation;

    peer.handleMouseEvent (type, position, juce::ModifierKeys (button), pressure, orientation, now);
    peer.handleMouseEvent (type, position, juce::ModifierKeys(), pressure, orientation, now + 1);
}
} // namespace

TEST_P (EditorMouse, OpensAndClosesTheAboutPanelAsTheTableSays)
{
    if (! OnScreen::isAvailable())
        GTEST_SKIP() << "needs an X display";

    const auto width = GetParam();
    // Keeps the 640 by 740 design ratio: width 640 gives 740, width 320 gives 370.
    const auto height = (int) std::lround (width * 1.15625);
    // Maps design units to window pixels: at width 320, design (600, 20) lands at (300, 10).
    const auto scale = (float) width / 640.0f;
    ZeltoAudioProcessor processor;

    for (const auto& c : mouseCases)
    {
        SCOPED_TRACE (c.name);
        // A new editor per row, so one row's panel state cannot carry into the next, while the
        // processor is shared.
        OpenEditor editor (processor);
        editor->setSize (width, height);

        OnScreen::Window window (*editor, OnScreen::placeOfThisProcess (width, height));
        ASSERT_TRUE (window.isShown());
        auto* peer = editor->getPeer();
        auto* panel = EditorParts::childOfType<AboutBox> (*editor);
        ASSERT_NE (panel, nullptr);

        if (c.panelShownBefore)
        {
            // Opens the panel with a left click on the settings button at design (20, 20).
            click (*peer, juce::Point<float> (20.0f, 20.0f) * scale, false);
            ASSERT_TRUE (panel->isVisible());
        }

        click (*peer, juce::Point<float> (c.x, c.y) * scale, c.rightButton);
        EXPECT_EQ (panel->isVisible(), c.panelShownAfter);

        if (panel->isVisible())
        {
            // The shown panel covers the editor inset by 5 pixels on every side, e.g. (5, 5, 630,
            // 730) at width 640.
            EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (5, 5, width - 10, height - 10));
            EXPECT_GT (editor->getIndexOfChildComponent (panel), editor->getIndexOfChildComponent (EditorParts::childOfType<PresetBar> (*editor)))
                << "the panel lies in front of the header";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Clicks, EditorMouse, ::testing::Values (640, 320), widthName);
