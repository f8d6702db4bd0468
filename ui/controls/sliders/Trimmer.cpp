/*
 * Lays out and paints the trim pot from the slider's value. dialFor fits a square dial at the top,
 * above the captions, and angleFor turns the value into a rotation. The slot, tick and caption
 * functions then place each part from the dial and that angle. paint recomputes everything from
 * the current size and value on each call, and every value change repaints.
 */
#include "ui/controls/sliders/Trimmer.h"

#include "ui/ThemeManager.h"
#include "ui/Typography.h"

namespace TrimmerGeometry
{
Dial dialFor (float width, float height) noexcept
{
    // The dial square fits both the width and the height left above the captions: 60 by 80 gives
    // min(60.8, 60) = 60, so radius 30, body 28 and centre (30, 30).
    const auto size = juce::jmin (height - captionHeight, width);
    const auto radius = 0.5f * size;
    return { size, radius, radius - 2.0f, { 0.5f * width, radius } };
}

float angleFor (float value) noexcept
{
    // The middle value 0.5 gives 0, straight up.
    return value * 5.2359881f - 2.6179941f;
}

juce::Point<float> pointAt (const Dial& dial, float angle, float distance) noexcept
{
    // Sine gives x and minus cosine gives y, because the angle runs clockwise from straight up and
    // y grows downwards; a negative distance gives the point on the opposite side.
    return { dial.centre.x + distance * std::sin (angle), dial.centre.y - distance * std::cos (angle) };
}

namespace
{
    float slotArmLength (const Dial& dial) noexcept
    {
        // Works out to 0.4 of the body radius: 11.2 for a body of 28.
        return (dial.bodyRadius - 0.5f * dial.bodyRadius) * 0.8f;
    }
} // namespace

juce::Line<float> slotAlong (const Dial& dial, float angle) noexcept
{
    const auto arm = slotArmLength (dial);
    // Passing minus the arm gives the point across the centre, so the line runs through it.
    return { pointAt (dial, angle, arm), pointAt (dial, angle, -arm) };
}

juce::Line<float> slotAcross (const Dial& dial, float angle) noexcept
{
    const auto arm = slotArmLength (dial);
    const auto c = dial.centre;
    // Cosine and sine take swapped roles against pointAt, which turns the line a quarter turn so
    // it crosses slotAlong at right angles; at angle 0 it is horizontal.
    return { c.x - arm * std::cos (angle), c.y - arm * std::sin (angle), c.x + arm * std::cos (angle), c.y + arm * std::sin (angle) };
}

juce::Line<float> tick (const Dial& dial, float angle) noexcept
{
    // Runs from the rim 5 units inwards along the angle.
    return { pointAt (dial, angle, dial.bodyRadius), pointAt (dial, angle, dial.bodyRadius - 5.0f) };
}

juce::Rectangle<float> leftCaptionBounds (float width, float height) noexcept
{
    // Sits two units below the dial square and spans the left half.
    return { 0.0f, dialFor (width, height).size + 2.0f, 0.5f * width, captionHeight };
}

juce::Rectangle<float> rightCaptionBounds (float width, float height) noexcept
{
    return leftCaptionBounds (width, height).withX (0.5f * width);
}

// The left alpha runs from 1 at the minimum to 0.5 at the maximum and the right from 0.5 to 1;
// both are clamped to 0 to 1.
float leftCaptionAlpha (float value) noexcept { return juce::jlimit (0.0f, 1.0f, 1.0f - 0.5f * value); }

float rightCaptionAlpha (float value) noexcept { return juce::jlimit (0.0f, 1.0f, 0.5f + 0.5f * value); }
} // namespace TrimmerGeometry

Trimmer::Trimmer (const char* leftCaption, const char* rightCaption)
    : leftLabel (leftCaption)
    , rightLabel (rightCaption)
{
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    // Without notification: a posted one could reach an attachment made meanwhile and write
    // this starting value over its parameter (the editor may be built off the message thread).
    slider.setValue (0.0, juce::dontSendNotification);
    // A press does not jump the value to the pointer; only dragging changes it.
    slider.setSliderSnapsToMousePosition (false);
    // Invisible but still hit-tested: the pot is drawn by the control underneath.
    slider.setAlpha (0.0f);
    slider.setVisible (true);
    // addChildComponent leaves visibility as it was set, and the slider was made visible just
    // above.
    addChildComponent (slider);
    slider.onValueChange = [this]
    { repaint(); };
}

Trimmer::~Trimmer() = default;

void Trimmer::resized()
{
    slider.setBounds (getLocalBounds());
}

void Trimmer::paint (juce::Graphics& g)
{
    using namespace TrimmerGeometry;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto value = (float) slider.getValue();
    const auto dial = dialFor (width, height);
    const auto angle = angleFor (value);
    const auto r = dial.bodyRadius;
    const juce::Rectangle<float> body { dial.centre.x - r, dial.centre.y - r, 2.0f * r, 2.0f * r };

    // A faint fill for the face, then a darker rim 2 units wide.
    g.setColour (juce::Colour (0x25000000));
    g.fillEllipse (body);

    g.setColour (juce::Colour (0x4D000000));
    g.drawEllipse (body, 2.0f);

    g.setColour (ThemeManager::getInstance().getCurrentTheme().controlColour);
    g.drawLine (slotAlong (dial, angle), 3.0f);
    g.drawLine (slotAcross (dial, angle), 3.0f);
    g.drawLine (tick (dial, angle), 3.5f);

    g.setFont (Zelto::Typography::makeFont (nullptr, 12.0f));

    g.setColour (juce::Colours::white.withAlpha (leftCaptionAlpha (value)));
    g.drawText (leftLabel, leftCaptionBounds (width, height), juce::Justification::centred, false);

    g.setColour (juce::Colours::white.withAlpha (rightCaptionAlpha (value)));
    g.drawText (rightLabel, rightCaptionBounds (width, height), juce::Justification::centred, false);
}

void Trimmer::setTooltip (const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
}
