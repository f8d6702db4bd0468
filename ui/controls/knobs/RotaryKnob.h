#pragma once

#include "ui/UiScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Measures of the knob's dial and readout, shared by the painting and its tests. Lengths are
// in the knob's own units; angles in radians clockwise from twelve o'clock.
namespace RotaryKnobGeometry
{
struct SizeConstants
{
    float pointerWidth;
    float dotRadius;
    float dotDiameter;
    float arcStrokeWidth;
    float readoutFontHeight;
    float readoutZoneHeight;
};

// Only Large gets the large constants; any other value draws as Small.
SizeConstants constantsFor (int sizeClass) noexcept;

struct Dial
{
    float radius; // 0.42 of the smaller side
    float arcRadius; // may be zero or negative on a tiny knob: then no arc is drawn
    juce::Point<float> centre; // hangs from the top edge, leaving room for the readout
};

Dial dialFor (juce::Rectangle<float> area, int sizeClass) noexcept;

float angleFor (float proportion, float startAngle, float endAngle) noexcept;

// The dot sits on the arc at the given angle.
juce::Point<float> dotCentre (const Dial& dial, float angle) noexcept;

// A bar from the centre towards the angle, 0.7 of the arc radius long.
juce::Path pointer (const Dial& dial, float angle, float pointerWidth);

juce::Rectangle<float> readoutZone (float width, float height, int sizeClass) noexcept;

// Black, one alpha step above what 0.3 gives, behind the value arc.
juce::Colour backgroundArcColour() noexcept;
} // namespace RotaryKnobGeometry

// The rotary control: its visible slider draws the dial through the knob's look-and-feel, and
// the knob draws the value readout below it. The editor binds `slider` to a parameter.
class RotaryKnob : public juce::Component,
                   public juce::SettableTooltipClient
{
public:
    class RotaryKnobLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        RotaryKnobLookAndFeel();
        ~RotaryKnobLookAndFeel() override;

        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

        int sizeClass = (int) UiScale::SizeClass::Small;
    };

    explicit RotaryKnob (UiScale::SizeClass sizeClass);
    ~RotaryKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The slider covers the knob and is what the mouse finds, so it carries the tooltip too.
    void setTooltip (const juce::String& newTooltip) override;

    // The readout text for a value when no formatter is set: two fixed decimals.
    static juce::String defaultValueText (double value);

    juce::Slider slider;

    // Turns the slider value into the readout; when empty, defaultValueText is shown. The knob
    // is not repainted on assignment.
    std::function<juce::String (double)> valueFormatter;

private:
    int sizeClass;
    RotaryKnobLookAndFeel sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob)
};
