/*
 * Paints the centre-zero vertical slider from its slider's value. The geometry functions split the
 * height into a track at the top and a readout below, place the thumb by the value's proportion,
 * and fill the track between the thumb and its middle. paint draws the track, fill, centre mark,
 * thumb with its shadow and readout with its shadow, in that order. The slider on top draws
 * nothing through its own look-and-feel, takes the mouse and repaints the control on each change.
 */
#include "ui/controls/sliders/VerticalSlider.h"

#include "ui/ThemeManager.h"
#include "ui/Typography.h"

namespace VerticalSliderGeometry
{
float trackHeight (float height) noexcept
{
    // The track starts at the top and ends a gap above the readout.
    return height - readoutHeight - readoutGap;
}

juce::Rectangle<float> track (float width, float height) noexcept
{
    return { 0.5f * (width - trackWidth), 0.0f, trackWidth, trackHeight (height) };
}

float centreY (float height) noexcept
{
    // Proportion 0.5, which is value 0 in the range -20 to 20, puts the thumb here.
    return 0.5f * trackHeight (height);
}

float thumbY (float height, float proportion) noexcept
{
    // Proportion 1 puts the thumb at the top of the track and 0 at the bottom: with a 100-high
    // track, 0.75 gives 25.
    return (1.0f - proportion) * trackHeight (height);
}

juce::Rectangle<float> thumb (float width, float height, float proportion) noexcept
{
    return { 0.5f * width - 0.5f * thumbDiameter, thumbY (height, proportion) - 0.5f * thumbDiameter, thumbDiameter, thumbDiameter };
}

std::optional<juce::Rectangle<float>> fill (float width, float height, float proportion) noexcept
{
    const auto thumbAt = thumbY (height, proportion);
    const auto centre = centreY (height);
    const auto top = juce::jmin (thumbAt, centre);
    // The fill spans from the higher of thumb and centre to the lower. With a 100-high track, 0.75
    // gives top 25 and length 25, and 0.25 gives top 50 and length 25.
    const auto length = juce::jmax (thumbAt, centre) - top;

    // The comparison is negated so that a NaN length also gives no fill; a thumb at or very near
    // the centre draws none.
    if (! (length > shortestFill))
        return std::nullopt;

    return juce::Rectangle<float> { track (width, height).getX(), top, trackWidth, length };
}

juce::Rectangle<float> centreMark (float width, float height) noexcept
{
    // Starts 2 units left of the track and is 1 high, centred on the middle of the track.
    return { track (width, height).getX() - 2.0f, centreY (height) - 0.5f, 9.0f, 1.0f };
}

juce::Rectangle<float> readout (float width, float height) noexcept
{
    return { 0.0f, trackHeight (height) + readoutGap, width, readoutHeight };
}

juce::Colour trackColour() noexcept
{
    return juce::Colours::black.withAlpha (0.3f);
}
} // namespace VerticalSliderGeometry

//==============================================================================
VerticalSlider::InvisibleSliderLookAndFeel::~InvisibleSliderLookAndFeel() = default;

// Draws nothing, because paint draws the slider's whole look.
void VerticalSlider::InvisibleSliderLookAndFeel::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle, juce::Slider&)
{
}

//==============================================================================
VerticalSlider::VerticalSlider()
{
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Range -20 to 20 in steps of 0.1, starting at 0 in the middle.
    slider.setRange (-20.0, 20.0, 0.1);
    // Without notification: a posted one could reach an attachment made meanwhile and write
    // this starting value over its parameter (the editor may be built off the message thread).
    slider.setValue (0.0, juce::dontSendNotification);

    slider.setLookAndFeel (&sliderLookAndFeel);
    addAndMakeVisible (slider);

    slider.onValueChange = [this]
    { repaint(); };
}

VerticalSlider::~VerticalSlider()
{
    // Detaches the look-and-feel so the slider holds no pointer to it while the members are
    // destroyed.
    slider.setLookAndFeel (nullptr);
}

juce::String VerticalSlider::valueText (double value)
{
    // One decimal place.
    return juce::String ((float) value, 1);
}

void VerticalSlider::paint (juce::Graphics& g)
{
    using namespace VerticalSliderGeometry;

    const auto& theme = ThemeManager::getInstance().getCurrentTheme();
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto proportion = (float) slider.valueToProportionOfLength (slider.getValue());

    g.setColour (trackColour());
    g.fillRoundedRectangle (track (width, height), trackCornerSize);

    if (const auto filled = fill (width, height, proportion))
    {
        g.setColour (theme.controlColour);
        g.fillRoundedRectangle (*filled, trackCornerSize);
    }

    g.setColour (theme.controlColour.withAlpha (centreMarkAlpha));
    g.fillRect (centreMark (width, height));

    juce::Path thumbShape;
    thumbShape.addEllipse (thumb (width, height, proportion));
    juce::DropShadow (juce::Colour (0x80000000), 4, { 0, 2 }).drawForPath (g, thumbShape);
    g.setColour (theme.controlColour);
    g.fillPath (thumbShape);

    // The readout is drawn twice: first a shadow copy one unit down and right, then the text
    // itself.
    const auto text = valueText (slider.getValue());
    const auto textArea = readout (width, height);
    g.setFont (Zelto::Typography::makeFont (Zelto::Typography::latoBold(), 14.0f));

    g.setColour (juce::Colours::black.withAlpha (theme.textShadowAlpha));
    g.drawText (text, textArea.translated (1.0f, 1.0f), juce::Justification::centred, false);

    g.setColour (theme.valueTextColour);
    g.drawText (text, textArea, juce::Justification::centred, false);
}

void VerticalSlider::resized()
{
    slider.setBounds (0, 0, getWidth(), getHeight());
}

void VerticalSlider::setTooltip (const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
}
