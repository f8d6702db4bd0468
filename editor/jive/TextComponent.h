#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace jive
{
// The component of a "Text" element: one line of caption text. Captions lie over controls,
// so they let every click through to what lies beneath.
class TextComponent : public juce::Component
{
public:
    TextComponent (juce::String text, juce::Font font, juce::Colour colour, juce::Justification justification);

    const juce::String& getText() const noexcept { return text; }
    const juce::Font& getFont() const noexcept { return font; }
    juce::Colour getColour() const noexcept { return colour; }
    juce::Justification getJustification() const noexcept { return justification; }

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
    juce::Font font;
    juce::Colour colour;
    juce::Justification justification;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextComponent)
};
} // namespace jive
