#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the trimmer draws its parts, in the control's own coordinates.
namespace TrimmerGeometry
{
static constexpr float captionHeight = 19.2f;

struct Dial
{
    float size; // side of the square at the top that holds the dial
    float radius; // half the size
    float bodyRadius; // the filled face, 2 inside the square
    juce::Point<float> centre;
};

Dial dialFor (float width, float height) noexcept;

// Radians clockwise from straight up: -150 degrees at 0, +150 degrees at 1.
float angleFor (float value) noexcept;

// The point at a distance from the centre along the angle.
juce::Point<float> pointAt (const Dial& dial, float angle, float distance) noexcept;

// The slot is a cross of two lines through the centre, turned by the angle.
juce::Line<float> slotAlong (const Dial& dial, float angle) noexcept;
juce::Line<float> slotAcross (const Dial& dial, float angle) noexcept;

// A short mark from the rim inwards that shows the position.
juce::Line<float> tick (const Dial& dial, float angle) noexcept;

juce::Rectangle<float> leftCaptionBounds (float width, float height) noexcept;
juce::Rectangle<float> rightCaptionBounds (float width, float height) noexcept;

// The left caption is brightest at the minimum, the right one at the maximum.
float leftCaptionAlpha (float value) noexcept;
float rightCaptionAlpha (float value) noexcept;
} // namespace TrimmerGeometry

// A small trim pot with a turning cross-shaped slot, and a caption under each end of its travel.
// The slider lies over the whole control at zero opacity and takes every drag.
class Trimmer : public juce::Component, public juce::SettableTooltipClient
{
public:
    Trimmer (const char* leftCaption, const char* rightCaption);
    ~Trimmer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The slider covers the control and is what the mouse finds, so it carries the tooltip too.
    void setTooltip (const juce::String& newTooltip) override;

private:
    juce::String leftLabel;
    juce::String rightLabel;

public:
    juce::Slider slider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trimmer)
};
