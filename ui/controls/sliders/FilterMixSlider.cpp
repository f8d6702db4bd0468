/*
 * Lays out and paints the filter mix control from the slider's value. The geometry functions place
 * the icons, the track and the thumb along a centred track 0.8 of the width wide. paint draws them
 * in that order and fades each icon by its distance from the thumb. The transparent slider on top
 * holds the value and takes the mouse.
 */
#include "ui/controls/sliders/FilterMixSlider.h"

#include "ui/Resources.h"
#include "ui/ThemeManager.h"

namespace FilterMixGeometry
{
namespace
{
    constexpr float trackProportion = 0.8f;
    constexpr float trackTop = 23.5f;
    constexpr float trackHeight = 5.0f;
    constexpr float thumbTop = 20.0f;
    constexpr float thumbDiameter = 12.0f;
    constexpr float opacityFallPerProportion = 0.6666667f;

    float trackWidth (float width) noexcept { return trackProportion * width; }

    float trackLeft (float width) noexcept { return 0.5f * width - 0.5f * trackWidth (width); }
} // namespace

float iconPosition (int iconIndex) noexcept
{
    // The index is clamped, so the positions are 0, 0.5 and 1, and any out-of-range index lands on
    // an end.
    return 0.5f * (float) juce::jlimit (0, numIcons - 1, iconIndex);
}

float iconOpacity (float sliderProportion, int iconIndex) noexcept
{
    // With the thumb at 0, the middle icon gets 2/3 and the last icon 1/3.
    return 1.0f - std::abs (sliderProportion - iconPosition (iconIndex)) * opacityFallPerProportion;
}

juce::Rectangle<float> iconBounds (int iconIndex, float width) noexcept
{
    // The icon is centred on its point of the track: width 100 gives a track from 10 to 90, so
    // icon 1 starts at 10 + 40 - 8 = 42.
    const auto x = trackLeft (width) + iconPosition (iconIndex) * trackWidth (width) - 0.5f * iconSize;
    return { x, 0.0f, iconSize, iconSize };
}

juce::Rectangle<float> trackBounds (float width) noexcept
{
    return { trackLeft (width), trackTop, trackWidth (width), trackHeight };
}

juce::Point<float> thumbCentre (float width, float sliderProportion) noexcept
{
    return { trackLeft (width) + trackWidth (width) * sliderProportion, thumbTop + 0.5f * thumbDiameter };
}

juce::Rectangle<float> thumbBounds (float width, float sliderProportion) noexcept
{
    // Same x as thumbCentre, moved left by half the diameter.
    const auto left = trackLeft (width) + trackWidth (width) * sliderProportion - 0.5f * thumbDiameter;
    return { left, thumbTop, thumbDiameter, thumbDiameter };
}
} // namespace FilterMixGeometry

FilterMixSlider::FilterMixSlider()
{
    slider.setLookAndFeel (&invisibleLookAndFeel);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Steps of 0.01 over 0 to 1.
    slider.setRange (0.0, 1.0, 0.01);
    // Without notification: a posted one could reach an attachment made meanwhile and write
    // this starting value over its parameter (the editor may be built off the message thread).
    slider.setValue (0.5, juce::dontSendNotification);
    addAndMakeVisible (slider);
}

FilterMixSlider::~FilterMixSlider()
{
    // The look-and-feel member goes first; the slider must not refer to it by then.
    slider.setLookAndFeel (nullptr);
}

void FilterMixSlider::resized()
{
    slider.setBounds (getLocalBounds());
}

void FilterMixSlider::paint (juce::Graphics& g)
{
    using namespace FilterMixGeometry;

    const auto width = (float) getWidth();
    // The proportion, not the raw value, places the thumb and fades the icons.
    const auto proportion = (float) slider.valueToProportionOfLength (slider.getValue());

    // The icons are parsed anew on each paint: three tiny texts, and nothing to keep in step.
    for (int i = 0; i < numIcons; ++i)
        if (auto icon = Zelto::Resources::parseSvg (Zelto::Resources::toText (Zelto::Resources::filterShapeIcon (i))))
            icon->drawWithin (g, iconBounds (i, width), juce::RectanglePlacement::centred, iconOpacity (proportion, i));

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRoundedRectangle (trackBounds (width), 2.5f);

    juce::Path thumb;
    thumb.addEllipse (thumbBounds (width, proportion));

    // The shadow goes first so that the thumb covers it.
    juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 4, { 0, 2 }).drawForPath (g, thumb);

    g.setColour (ThemeManager::getInstance().getCurrentTheme().controlColour);
    g.fillPath (thumb);
}

void FilterMixSlider::setTooltip (const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
}
