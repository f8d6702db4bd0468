#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Measures of the fader's drawing, shared by the painting and its tests. W and H are the
// control's width and height; p is the value's proportion of the slider's length.
namespace VerticalSliderGeometry
{
inline constexpr float readoutHeight = 16.8f;
inline constexpr float readoutGap = 6.0f;
inline constexpr float trackWidth = 5.0f;
inline constexpr float trackCornerSize = 2.5f;
inline constexpr float thumbDiameter = 12.0f;
inline constexpr float shortestFill = 0.5f; // a fill this short or shorter is not drawn
inline constexpr float centreMarkAlpha = 0.35f;

float trackHeight (float height) noexcept;
juce::Rectangle<float> track (float width, float height) noexcept;
float centreY (float height) noexcept;

// The thumb is at the top of the track at the maximum and at its bottom at the minimum.
float thumbY (float height, float proportion) noexcept;
juce::Rectangle<float> thumb (float width, float height, float proportion) noexcept;

// From the track's centre to the thumb; none when too short to show.
std::optional<juce::Rectangle<float>> fill (float width, float height, float proportion) noexcept;

juce::Rectangle<float> centreMark (float width, float height) noexcept;
juce::Rectangle<float> readout (float width, float height) noexcept;

// The same in every theme.
juce::Colour trackColour() noexcept;
} // namespace VerticalSliderGeometry

// The bipolar vertical fader: its slider covers the control and takes the mouse but draws
// nothing; the control paints track, centre fill, thumb and a one-decimal readout itself.
class VerticalSlider : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    class InvisibleSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ~InvisibleSliderLookAndFeel() override;

        void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&) override;
    };

    VerticalSlider();
    ~VerticalSlider() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The slider covers the control and is what the mouse finds, so it carries the tooltip too.
    void setTooltip (const juce::String& newTooltip) override;

    static juce::String valueText (double value);

    juce::Slider slider;

private:
    InvisibleSliderLookAndFeel sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSlider)
};
