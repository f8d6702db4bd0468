/*
 * Stores a caption's text, font, colour and justification and paints them over the whole bounds.
 */
#include "editor/jive/TextComponent.h"

namespace jive
{
TextComponent::TextComponent (juce::String textToShow, juce::Font fontToUse, juce::Colour colourToUse, juce::Justification justificationToUse)
    : text (std::move (textToShow))
    , font (std::move (fontToUse))
    , colour (colourToUse)
    , justification (justificationToUse)
{
    setInterceptsMouseClicks (false, false);
}

void TextComponent::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.setFont (font);
    // False turns off the ellipsis, so text wider than the bounds is truncated instead of ending
    // in "...".
    g.drawText (text, getLocalBounds(), justification, false);
}
} // namespace jive
