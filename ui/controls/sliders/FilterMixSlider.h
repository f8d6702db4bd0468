#pragma once

#include "ui/controls/sliders/InvisibleSliderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where the filter mix slider draws its parts, in the control's own coordinates.
namespace FilterMixGeometry
{
static constexpr int numIcons = 3;
static constexpr float iconSize = 16.0f;

// Low-pass, band-pass and high-pass sit at these proportions of the track.
float iconPosition (int iconIndex) noexcept;

// Fully opaque at the thumb, fading by two thirds over the whole track.
float iconOpacity (float sliderProportion, int iconIndex) noexcept;

juce::Rectangle<float> iconBounds (int iconIndex, float width) noexcept;
juce::Rectangle<float> trackBounds (float width) noexcept;
juce::Point<float> thumbCentre (float width, float sliderProportion) noexcept;
juce::Rectangle<float> thumbBounds (float width, float sliderProportion) noexcept;
} // namespace FilterMixGeometry

// The low-pass to high-pass blend: three filter-shape icons that light up with the position, a
// thin track and a round thumb. The transparent slider on top takes all mouse input.
class FilterMixSlider : public juce::Component, public juce::SettableTooltipClient
{
public:
    FilterMixSlider();
    ~FilterMixSlider() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The slider covers the control and is what the mouse finds, so it carries the tooltip too.
    void setTooltip (const juce::String& newTooltip) override;

    juce::Slider slider;

private:
    InvisibleSliderLookAndFeel invisibleLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterMixSlider)
};
