#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace jive
{
// "#RRGGBB", "#RRGGBBAA" (alpha last), "rgb(r, g, b)" or "rgba(r, g, b, a)" with channels
// 0 … 255 and alpha 0 … 1. Numbers are read the same way whatever the C library's locale;
// anything else is no colour.
std::optional<juce::Colour> parseColour (const juce::String& text);

// What a box paints behind its children: nothing, one colour, or a linear gradient from its
// top edge to its bottom edge.
class Background
{
public:
    struct Stop
    {
        double position;
        juce::Colour colour;
    };

    Background() = default;

    // A colour string, or an object { "gradient": "linear", "orientation": "vertical",
    // "stops": { "<position>": "<colour>", … } }. What cannot be read paints nothing.
    static Background fromVar (const juce::var& value);

    bool isEmpty() const noexcept { return stops.empty(); }
    const std::vector<Stop>& getStops() const noexcept { return stops; }

    juce::FillType getFill (juce::Rectangle<float> area) const;

private:
    std::vector<Stop> stops; // sorted by position
};

// An element's style with what it inherits. Foreground and font pass down to the children;
// background and border radius belong to the element alone.
struct Style
{
    Background background;
    float borderRadius = 0.0f;

    juce::Colour foreground = juce::Colours::black;
    juce::String fontFamily;
    float fontSize = 14.0f; // the em size, as in CSS
    bool bold = false;

    // The element's own "style" object over the style its parent passes down.
    static Style resolve (const juce::var& styleObject, const Style& parent);

    // The family "Lato" is the compiled-in typeface, whatever fonts the system has.
    juce::Font getFont() const;
};
} // namespace jive
