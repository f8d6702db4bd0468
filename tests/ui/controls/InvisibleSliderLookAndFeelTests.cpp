/*
 * Checks InvisibleSliderLookAndFeel on plain juce::Slider objects of five styles and text-box
 * settings. Under it a render shows no drawn pixels and any Label child, the value box, is hidden.
 * A drag over the bounds still raises the value. The fixture applies the look and feel in SetUp,
 * after the style and text box are set, and clears it in TearDown.
 */
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/sliders/InvisibleSliderLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
struct SliderCase
{
    const char* name;
    juce::Slider::SliderStyle style;
    juce::Slider::TextEntryBoxPosition textBox;
};

class InvisibleSlider : public ::testing::TestWithParam<SliderCase>
{
protected:
    void SetUp() override
    {
        slider.setSliderStyle (GetParam().style);
        // The text box is requested here, so the Label check has a box to find in the cases that
        // ask for one.
        slider.setTextBoxStyle (GetParam().textBox, false, 60, 20);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5, juce::dontSendNotification);
        slider.setLookAndFeel (&lookAndFeel);
    }

    // Clears the slider's pointer to the look and feel at the end of each test.
    void TearDown() override { slider.setLookAndFeel (nullptr); }

    InvisibleSliderLookAndFeel lookAndFeel;
    juce::Slider slider;
};
} // namespace

TEST_P (InvisibleSlider, DrawsNothingAndShowsNoValueBox)
{
    const auto image = RenderHelper::renderComponent (slider, 120, 90);

    EXPECT_TRUE (RenderHelper::drawnBounds (image).isEmpty());

    // A slider's value box is a Label child, so a hidden Label means no visible text box.
    for (auto* child : slider.getChildren())
    {
        if (dynamic_cast<juce::Label*> (child) != nullptr)
        {
            EXPECT_FALSE (child->isVisible());
        }
    }
}

TEST_P (InvisibleSlider, StillTakesADragOverItsWholeBounds)
{
    slider.setBounds (0, 0, 120, 90);
    // Velocity mode and snapping to the pointer are turned off, so the value follows the drag's
    // distance from the press.
    slider.setVelocityBasedMode (false);
    slider.setSliderSnapsToMousePosition (false);

    const auto start = slider.getValue();
    // The drag moves up and to the right from the centre, which raises the value for the
    // horizontal, vertical and rotary styles alike.
    SyntheticMouse::drag (slider, { 60.0f, 45.0f }, { { 85.0f, 25.0f }, { 110.0f, 5.0f } });

    EXPECT_GT (slider.getValue(), start);
}

INSTANTIATE_TEST_SUITE_P (
    Styles,
    InvisibleSlider,
    ::testing::Values (SliderCase { "HorizontalWithTextBox", juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow },
                       SliderCase { "HorizontalWithoutTextBox", juce::Slider::LinearHorizontal, juce::Slider::NoTextBox },
                       SliderCase { "VerticalWithTextBox", juce::Slider::LinearVertical, juce::Slider::TextBoxAbove },
                       SliderCase { "RotaryWithTextBox", juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow },
                       SliderCase { "RotaryWithoutTextBox", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox }),
    [] (const auto& param)
    { return std::string (param.param.name); });
