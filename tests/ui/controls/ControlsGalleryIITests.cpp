/*
 * Runs each control test once per theme. SetUp selects the theme on the singleton; the test then
 * sets the control to each state, renders it through render and hands the images to
 * expectDistinctStates. render snapshots the control at its container size for comparison and,
 * when a render folder is set, also saves a twice-size snapshot. The hover state of
 * HamburgerButton is reached only through a real window and synthetic mouse input.
 */
#include "support/OnScreen.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/controls/buttons/HamburgerButton.h"
#include "ui/controls/buttons/OversamplingSwitch.h"
#include "ui/controls/buttons/ScSourceSwitch.h"
#include "ui/controls/buttons/SwitchButton.h"
#include "ui/controls/sliders/FilterMixSlider.h"
#include "ui/controls/sliders/Trimmer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Every control of this set in every theme and in each of its states, at the editor's container
// sizes. With ZELTO_RENDER_DIR set, each render is written twice the size, over the theme's
// background, as gallery-<Theme>-<Control>-<state>.png for a person to look at.

namespace
{
class ControlsGalleryII : public ::testing::TestWithParam<int>
{
protected:
    // Runs before the test body builds its control, so the control is made and drawn under this
    // theme.
    void SetUp() override { ThemeManager::getInstance().setTheme (GetParam()); }

    // Reads the table entry for the parameter directly, for the saved file's background and name.
    const ThemeManager::Theme& theme() const { return ThemeManager::kThemes[GetParam()]; }

    // Renders the state on a transparent image and, when asked to, saves the enlarged picture.
    juce::Image render (juce::Component& control, int width, int height, const juce::String& controlName, const juce::String& state) const
    {
        control.setBounds (0, 0, width, height);
        // Taken at scale 1.0 and converted to ARGB, so all states of a control compare pixel for
        // pixel in one format.
        const auto image = control.createComponentSnapshot (control.getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
        saveEnlarged (control, controlName, state);
        return image;
    }

    void saveEnlarged (juce::Component& control, const juce::String& controlName, const juce::String& state) const
    {
        // The extra twice-size snapshot is taken only when a render folder is set.
        if (RenderHelper::renderFolder() != juce::File())
            saveEnlarged (control.createComponentSnapshot (control.getLocalBounds(), true, 2.0f), controlName, state);
    }

    void saveEnlarged (const juce::Image& enlarged, const juce::String& controlName, const juce::String& state) const
    {
        RenderHelper::saveIfRequested (RenderHelper::onBackground (enlarged.convertedToFormat (juce::Image::ARGB), theme().getBackgroundColour()),
                                       juce::String ("gallery-") + theme().name + "-" + controlName + "-" + state);
    }
};

// Gives each instantiation the theme's name, such as Classic, in place of its index.
std::string themeName (const ::testing::TestParamInfo<int>& info) { return ThemeManager::kThemes[info.param].name; }

// Each state draws something inside the control, and no two states look the same.
void expectDistinctStates (const std::vector<juce::Image>& states)
{
    for (size_t i = 0; i < states.size(); ++i)
    {
        // drawnBounds must find something drawn, so a state that renders blank fails here.
        EXPECT_FALSE (RenderHelper::drawnBounds (states[i]).isEmpty()) << "state " << i;

        for (size_t j = i + 1; j < states.size(); ++j)
        {
            // Counts the pixels that differ between states i and j; one is enough for the two to
            // count as distinct.
            int differing = 0;
            for (int y = 0; y < states[i].getHeight(); ++y)
                for (int x = 0; x < states[i].getWidth(); ++x)
                    differing += states[i].getPixelAt (x, y) != states[j].getPixelAt (x, y) ? 1 : 0;

            EXPECT_GT (differing, 0) << "states " << i << " and " << j;
        }
    }
}
} // namespace

TEST_P (ControlsGalleryII, FilterMixSlider)
{
    FilterMixSlider control;
    std::vector<juce::Image> states;

    for (auto [value, state] : { std::pair (0.0, "min"), std::pair (0.5, "middle"), std::pair (1.0, "max") })
    {
        // dontSendNotification changes only the value, so no listener runs; the render shows the
        // value itself.
        control.slider.setValue (value, juce::dontSendNotification);
        states.push_back (render (control, 280, 36, "FilterMixSlider", state));
    }

    expectDistinctStates (states);
}

TEST_P (ControlsGalleryII, Trimmer)
{
    for (auto [left, right, name] : { std::tuple ("OTA", "JFET", "TrimmerOtaJfet"), std::tuple ("DRY", "WET", "TrimmerDryWet") })
    {
        // Built anew for each label pair, so each pair's three states are compared only among
        // themselves.
        Trimmer control (left, right);
        std::vector<juce::Image> states;

        for (auto [value, state] : { std::pair (0.0, "min"), std::pair (0.5, "middle"), std::pair (1.0, "max") })
        {
            control.slider.setValue (value, juce::dontSendNotification);
            states.push_back (render (control, 52, 52, name, state));
        }

        expectDistinctStates (states);
    }
}

TEST_P (ControlsGalleryII, SwitchButton)
{
    for (auto [off, on, name] : { std::tuple ("12", "24", "SwitchButtonSlope"), std::tuple ("FREE", "HOST", "SwitchButtonLfoSync") })
    {
        SwitchButton control (off, on);
        std::vector<juce::Image> states;

        for (auto [isOn, state] : { std::pair (false, "off"), std::pair (true, "on") })
        {
            control.toggleButton.setToggleState (isOn, juce::dontSendNotification);
            states.push_back (render (control, 120, 40, name, state));
        }

        expectDistinctStates (states);
    }
}

TEST_P (ControlsGalleryII, OversamplingSwitch)
{
    OversamplingSwitch control;
    std::vector<juce::Image> states;

    for (auto [index, state] : { std::pair (0, "1x"), std::pair (1, "2x"), std::pair (2, "4x") })
    {
        control.setSelectedIndex (index);
        states.push_back (render (control, 84, 34, "OversamplingSwitch", state));
    }

    expectDistinctStates (states);
}

TEST_P (ControlsGalleryII, ScSourceSwitch)
{
    ScSourceSwitch control;
    std::vector<juce::Image> states;

    for (auto [index, state] : { std::pair (0, "int"), std::pair (1, "ext") })
    {
        control.setSelectedIndex (index);
        states.push_back (render (control, 88, 23, "ScSourceSwitch", state));
    }

    expectDistinctStates (states);
}

// The hovered look needs the framework's hover, from input delivered through a window, so only
// with a display (see OnScreen::snapshotWithDeliveredHover).
TEST_P (ControlsGalleryII, HamburgerButton)
{
    HamburgerButton control;
    // The idle look is rendered before any window exists.
    std::vector<juce::Image> states { render (control, 34, 34, "HamburgerButton", "idle") };

    if (OnScreen::isAvailable())
    {
        OnScreen::Window window (control, OnScreen::placeOfThisProcess (34, 34));
        ASSERT_TRUE (window.isShown());

        // The pointer goes to the centre of the 34 by 34 button.
        SyntheticMouse::moveThroughPeer (*control.getPeer(), { 17.0f, 17.0f });
        states.push_back (OnScreen::snapshotWithDeliveredHover (control));

        if (RenderHelper::renderFolder() != juce::File())
            saveEnlarged (OnScreen::snapshotWithDeliveredHover (control, 2.0f), "HamburgerButton", "hover");

        // Moving to 60, 60, outside the button, takes the pointer off it before the window is
        // destroyed at the end of this scope.
        SyntheticMouse::moveThroughPeer (*control.getPeer(), { 60.0f, 60.0f });
    }

    expectDistinctStates (states);
}

// Parameters 0, 1 and 2 are the indices of the three themes in kThemes.
INSTANTIATE_TEST_SUITE_P (InEveryTheme, ControlsGalleryII, ::testing::Values (0, 1, 2), themeName);
