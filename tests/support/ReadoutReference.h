#pragma once

#include "support/RenderHelper.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A value readout drawn the way the controls are meant to draw it, for comparing renders with:
// black shadow one unit right and down, then the text, both centred without ellipsis.
namespace ReadoutReference
{
inline juce::Image draw (int width, int height, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area, juce::Colour textColour, float shadowAlpha)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setFont (font);
    g.setColour (juce::Colours::black.withAlpha (shadowAlpha));
    g.drawText (text, area.translated (1.0f, 1.0f), juce::Justification::centred, false);
    g.setColour (textColour);
    g.drawText (text, area, juce::Justification::centred, false);
    return image;
}

// How many pixels of the area differ by more than the tolerance in any channel.
inline int differingPixels (const juce::Image& actual, const juce::Image& expected, juce::Rectangle<int> area, int tolerance = 3)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! RenderHelper::coloursMatch (actual.getPixelAt (x, y), expected.getPixelAt (x, y), tolerance))
                ++count;

    return count;
}

// Pixels with any ink at all, so that a comparison is known to have compared some text.
inline int inkedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ++count;

    return count;
}
} // namespace ReadoutReference
