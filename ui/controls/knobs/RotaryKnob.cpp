/*
 * A rotary control made of a juce::Slider child and a nested look-and-feel. The look-and-feel
 * draws the background arc, the value arc, the pointer and the dot, sized by the knob's size class
 * through the RotaryKnobGeometry helpers. The knob itself paints the value readout in a bottom
 * zone, using valueFormatter when it is set and two decimals otherwise. Colours are copied from
 * the current theme at construction. Every value change repaints the knob, which renders into a
 * cached image.
 */
#include "ui/controls/knobs/RotaryKnob.h"

#include "ui/ThemeManager.h"
#include "ui/Typography.h"

namespace RotaryKnobGeometry
{
SizeConstants constantsFor (int sizeClass) noexcept
{
    // Any size class other than Large gets the Small constants.
    if (sizeClass == (int) UiScale::SizeClass::Large)
        return { 6.0f, 9.0f, 18.0f, 12.0f, 22.0f, 33.0f };

    return { 2.5f, 6.0f, 12.0f, 5.0f, 14.0f, 21.0f };
}

Dial dialFor (juce::Rectangle<float> area, int sizeClass) noexcept
{
    const auto sizes = constantsFor (sizeClass);
    // Example: a 100 by 120 area gives a radius of 42 and a centre at x 50 and 42 below the area's
    // top. The dial therefore hugs the top and leaves the space below for the readout.
    const auto radius = 0.42f * juce::jmin (area.getWidth(), area.getHeight());

    // The arc radius is the outer radius less the dot radius and the pointer width, so in a small
    // area it can reach zero or below.
    return { radius,
             radius - sizes.dotRadius - sizes.pointerWidth,
             { area.getX() + 0.5f * area.getWidth(), area.getY() + radius } };
}

float angleFor (float proportion, float startAngle, float endAngle) noexcept
{
    // Linear: a proportion of 0.5 between -2.4 and 2.4 gives 0.
    return startAngle + proportion * (endAngle - startAngle);
}

juce::Point<float> dotCentre (const Dial& dial, float angle) noexcept
{
    // Rotary angles count clockwise from twelve o'clock, so a quarter turn is subtracted for cos
    // and sin. Angle 0 puts the dot straight above the centre, one arc radius up.
    const auto trigAngle = angle - juce::MathConstants<float>::halfPi;
    return { dial.centre.x + dial.arcRadius * std::cos (trigAngle),
             dial.centre.y + dial.arcRadius * std::sin (trigAngle) };
}

juce::Path pointer (const Dial& dial, float angle, float pointerWidth)
{
    const auto length = 0.7f * dial.arcRadius;

    juce::Path path;
    // The rectangle rises straight up from the origin, 70% of the arc radius long. It is rotated
    // about the origin and then moved to the dial centre.
    path.addRectangle (-0.5f * pointerWidth, -length, pointerWidth, length);
    path.applyTransform (juce::AffineTransform::rotation (angle).translated (dial.centre));
    return path;
}

juce::Rectangle<float> readoutZone (float width, float height, int sizeClass) noexcept
{
    const auto zoneHeight = constantsFor (sizeClass).readoutZoneHeight;
    return { 0.0f, height - zoneHeight, width, zoneHeight };
}

juce::Colour backgroundArcColour() noexcept
{
    return juce::Colour (0x4D000000);
}
} // namespace RotaryKnobGeometry

namespace
{

void strokeArc (juce::Graphics& g, const RotaryKnobGeometry::Dial& dial, float fromAngle, float toAngle, float strokeWidth, juce::Colour colour)
{
    juce::Path arc;
    // Rotation 0 and a new sub-path; the angles use the same clockwise-from-top convention as the
    // pointer.
    arc.addCentredArc (dial.centre.x, dial.centre.y, dial.arcRadius, dial.arcRadius, 0.0f, fromAngle, toAngle, true);

    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void fillWithShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour)
{
    // A half-opaque black shadow, radius 5 and 2 pixels lower, drawn first so the filled shape
    // covers its core.
    juce::DropShadow (juce::Colour (0x80000000), 5, { 0, 2 }).drawForPath (g, shape);
    g.setColour (colour);
    g.fillPath (shape);
}
} // namespace

//==============================================================================
RotaryKnob::RotaryKnobLookAndFeel::RotaryKnobLookAndFeel()
{
    // Text drawn through this look-and-feel without a named typeface uses the embedded Lato
    // Regular.
    setDefaultSansSerifTypeface (Zelto::Typography::latoRegular());
}

RotaryKnob::RotaryKnobLookAndFeel::~RotaryKnobLookAndFeel() = default;

void RotaryKnob::RotaryKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    using namespace RotaryKnobGeometry;

    const auto sizes = constantsFor (sizeClass);
    const auto dial = dialFor (juce::Rectangle<int> (x, y, width, height).toFloat(), sizeClass);
    const auto angle = angleFor (sliderPos, rotaryStartAngle, rotaryEndAngle);

    // When the arc radius is zero or below, neither arc is stroked, but the pointer and the dot
    // are still drawn.
    if (dial.arcRadius > 0.0f)
        strokeArc (g, dial, rotaryStartAngle, rotaryEndAngle, sizes.arcStrokeWidth, slider.findColour (juce::Slider::rotarySliderOutlineColourId));

    // At the minimum position the value arc would be empty, so it is skipped.
    if (sliderPos > 0.0f && dial.arcRadius > 0.0f)
        strokeArc (g, dial, rotaryStartAngle, angle, sizes.arcStrokeWidth, slider.findColour (juce::Slider::rotarySliderFillColourId));

    const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
    fillWithShadow (g, pointer (dial, angle, sizes.pointerWidth), thumbColour);

    juce::Path dot;
    dot.addEllipse (juce::Rectangle<float> (sizes.dotDiameter, sizes.dotDiameter).withCentre (dotCentre (dial, angle)));
    fillWithShadow (g, dot, thumbColour);
}

//==============================================================================
RotaryKnob::RotaryKnob (UiScale::SizeClass sizeClassToUse)
    : sizeClass ((int) sizeClassToUse)
{
    // drawRotarySlider receives only the slider, so the look-and-feel keeps its own copy of the
    // size class.
    sliderLookAndFeel.sizeClass = sizeClass;

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // With a 0..1 range, the sliderPos passed to drawRotarySlider is the value itself.
    slider.setRange (0.0, 1.0, 0.01);
    // Without notification: a posted one could reach an attachment made meanwhile and write
    // this starting value over its parameter (the editor may be built off the message thread).
    slider.setValue (0.5, juce::dontSendNotification);

    // The dial keeps the colours of the theme it was built in; the editor rebuilds it on a change.
    const auto& theme = ThemeManager::getInstance().getCurrentTheme();
    slider.setColour (juce::Slider::thumbColourId, theme.controlColour);
    slider.setColour (juce::Slider::rotarySliderFillColourId, theme.controlColour);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, RotaryKnobGeometry::backgroundArcColour());

    slider.setLookAndFeel (&sliderLookAndFeel);
    addAndMakeVisible (slider);

    // The cached image is redrawn only on repaint, which the value-change callback below requests.
    setBufferedToImage (true);

    slider.onValueChange = [this]
    { repaint(); };
}

RotaryKnob::~RotaryKnob()
{
    // Detaches the look-and-feel so the slider holds no pointer to it while the members are
    // destroyed.
    slider.setLookAndFeel (nullptr);
}

juce::String RotaryKnob::defaultValueText (double value)
{
    // Two decimal places, in step with the 0.01 step size.
    return juce::String ((float) value, 2);
}

void RotaryKnob::paint (juce::Graphics& g)
{
    const auto& theme = ThemeManager::getInstance().getCurrentTheme();
    const auto value = slider.getValue();
    // The formatter receives the raw slider value, between 0 and 1.
    const auto text = valueFormatter ? valueFormatter (value) : defaultValueText (value);

    const auto zone = RotaryKnobGeometry::readoutZone ((float) getWidth(), (float) getHeight(), sizeClass);
    g.setFont (Zelto::Typography::makeFont (nullptr, RotaryKnobGeometry::constantsFor (sizeClass).readoutFontHeight).boldened());

    // The shadow is the same text drawn 1 pixel right and down in black at the theme's alpha, then
    // covered by the coloured text.
    g.setColour (juce::Colours::black.withAlpha (theme.textShadowAlpha));
    g.drawText (text, zone.translated (1.0f, 1.0f), juce::Justification::centred, false);

    g.setColour (theme.valueTextColour);
    g.drawText (text, zone, juce::Justification::centred, false);
}

void RotaryKnob::resized()
{
    // The slider covers the whole knob, readout zone included, so a drag that starts on the
    // readout also turns it.
    slider.setBounds (0, 0, getWidth(), getHeight());
}

void RotaryKnob::setTooltip (const juce::String& newTooltip)
{
    // Set on both the knob and the slider, so the tooltip shows wherever the pointer rests, since
    // the slider covers the knob.
    juce::SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
}
