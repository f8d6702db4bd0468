/*
 * Parses the style values of a view description: plain numbers, hex and rgb/rgba colours, and
 * vertical linear gradients. It then combines an element's style object with what its parent
 * passes down. Text that fails to parse yields no value.
 */
#include "editor/jive/Style.h"

#include "ui/Typography.h"

#include <algorithm>
#include <cstring>

namespace jive
{
namespace
{
    // Sizes and colours in a view are small numbers; bounding them keeps every conversion defined.
    double bounded (double number)
    {
        return juce::jlimit (-1.0e6, 1.0e6, number);
    }

    // A plain decimal number. juce::String reads it with the "C" locale, whatever the host set.
    std::optional<double> parseNumber (const juce::String& text)
    {
        auto number = text.trim();
        // One leading sign is stripped before the check, so "-" alone leaves nothing and is
        // rejected.
        auto digits = number.startsWithChar ('-') || number.startsWithChar ('+') ? number.substring (1) : number;

        // Only digits and at most one point pass: "1.5", ".5" and "-3" are read, while "1.2.3",
        // "." and "1e3" are not.
        if (digits.isEmpty() || ! digits.containsOnly ("0123456789.") || digits.indexOfChar ('.') != digits.lastIndexOfChar ('.')
            || digits == ".")
            return std::nullopt;

        return bounded (number.getDoubleValue());
    }

    std::optional<juce::Colour> parseHexColour (const juce::String& digits)
    {
        if ((digits.length() != 6 && digits.length() != 8) || ! digits.containsOnly ("0123456789abcdefABCDEF"))
            return std::nullopt;

        const auto value = (juce::uint32) digits.getHexValue32();

        // Six digits get full opacity: "336699" becomes 0xFF336699.
        if (digits.length() == 6)
            return juce::Colour (0xFF000000 | value);

        // Eight digits are read as RRGGBBAA, so the lowest byte is the alpha: "33669980" gives red
        // 0x33, green 0x66, blue 0x99 and alpha 0x80.
        return juce::Colour ((juce::uint8) (value >> 24), (juce::uint8) (value >> 16), (juce::uint8) (value >> 8), (juce::uint8) value);
    }

    std::optional<juce::Colour> parseFunctionalColour (const juce::String& arguments, bool hasAlpha)
    {
        juce::StringArray parts;
        parts.addTokens (arguments, ",", {});

        // The number of values decides: "rgb(1, 2)", or an rgba with only three values, is no
        // colour.
        if (parts.size() != (hasAlpha ? 4 : 3))
            return std::nullopt;

        juce::uint8 channels[3] {};

        for (int i = 0; i < 3; ++i)
        {
            auto number = parseNumber (parts[i]);

            if (! number)
                return std::nullopt;

            // Each channel is rounded and then clamped: "12.6" gives 13, "300" gives 255 and "-4"
            // gives 0.
            channels[i] = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (*number));
        }

        float alpha = 1.0f;

        if (hasAlpha)
        {
            auto number = parseNumber (parts[3]);

            if (! number)
                return std::nullopt;

            // Alpha is a fraction clamped to 0 … 1, not a 0 … 255 channel.
            alpha = juce::jlimit (0.0f, 1.0f, (float) *number);
        }

        return juce::Colour (channels[0], channels[1], channels[2], alpha);
    }

    std::optional<float> numberOf (const juce::var& value)
    {
        if (value.isInt() || value.isInt64() || value.isDouble())
            return (float) bounded ((double) value);

        if (value.isString())
            if (auto number = parseNumber (value.toString()))
                return (float) *number;

        return std::nullopt;
    }

    std::vector<Background::Stop> readGradientStops (const juce::var& gradient)
    {
        if (gradient.getProperty ("gradient", {}).toString() != "linear"
            || gradient.getProperty ("orientation", {}).toString() != "vertical")
            return {};

        auto* stopsObject = gradient.getProperty ("stops", {}).getDynamicObject();

        if (stopsObject == nullptr)
            return {};

        std::vector<Background::Stop> stops;

        // Each property name is a stop position such as "0.5"; one unreadable stop makes the whole
        // gradient empty.
        for (const auto& property : stopsObject->getProperties())
        {
            auto position = parseNumber (property.name.toString());
            auto colour = parseColour (property.value.toString());

            if (! position || ! colour)
                return {};

            stops.push_back ({ juce::jlimit (0.0, 1.0, *position), *colour });
        }

        // The sort is stable, so stops at equal positions, such as "0.5" and ".5", keep the order
        // they were given in and make a hard edge.
        std::stable_sort (stops.begin(), stops.end(), [] (const auto& a, const auto& b)
                          { return a.position < b.position; });
        return stops;
    }
} // namespace

std::optional<juce::Colour> parseColour (const juce::String& text)
{
    auto trimmed = text.trim();

    if (trimmed.startsWithChar ('#'))
        return parseHexColour (trimmed.substring (1));

    for (auto [prefix, hasAlpha] : { std::pair { "rgba(", true }, { "rgb(", false } })
        if (trimmed.startsWithIgnoreCase (prefix) && trimmed.endsWithChar (')'))
            return parseFunctionalColour (trimmed.substring ((int) std::strlen (prefix), trimmed.length() - 1), hasAlpha);

    return std::nullopt;
}

Background Background::fromVar (const juce::var& value)
{
    Background background;

    // A string background becomes one stop, which getFill draws as a solid colour.
    if (value.isString())
    {
        if (auto colour = parseColour (value.toString()))
            background.stops.push_back ({ 0.0, *colour });
    }
    else if (value.getDynamicObject() != nullptr)
    {
        background.stops = readGradientStops (value);
    }

    return background;
}

juce::FillType Background::getFill (juce::Rectangle<float> area) const
{
    if (stops.empty())
        return juce::FillType (juce::Colours::transparentBlack);

    if (stops.size() == 1)
        return juce::FillType (stops.front().colour);

    // The first and last colours continue to the edges when their stops lie inside.
    juce::ColourGradient gradient;
    gradient.point1 = area.getTopLeft();
    gradient.point2 = area.getBottomLeft();
    gradient.isRadial = false;
    // With stops 0.2 red and 0.8 blue, the area is solid red above 0.2 and solid blue below 0.8.
    gradient.addColour (0.0, stops.front().colour);

    for (const auto& stop : stops)
        gradient.addColour (stop.position, stop.colour);

    if (stops.back().position < 1.0)
        gradient.addColour (1.0, stops.back().colour);

    return juce::FillType (gradient);
}

Style Style::resolve (const juce::var& styleObject, const Style& parent)
{
    Style style;
    // Only the inherited fields are copied; background and border radius start from their defaults
    // for each element.
    style.foreground = parent.foreground;
    style.fontFamily = parent.fontFamily;
    style.fontSize = parent.fontSize;
    style.bold = parent.bold;

    auto* object = styleObject.getDynamicObject();

    if (object == nullptr)
        return style;

    const auto& properties = object->getProperties();

    if (properties.contains ("background"))
        style.background = Background::fromVar (properties["background"]);

    // A negative radius becomes 0, which gives square corners.
    if (auto radius = numberOf (properties["border-radius"]))
        style.borderRadius = juce::jmax (0.0f, *radius);

    // A missing key reads as an empty string, which parses as no colour and keeps the inherited
    // foreground.
    if (auto colour = parseColour (properties["foreground"].toString()))
        style.foreground = *colour;

    // An empty or blank family falls back to the default typeface in getFont.
    if (properties.contains ("font-family"))
        style.fontFamily = properties["font-family"].toString().trim();

    // Zero and negative sizes are ignored, and the inherited size is kept.
    if (auto size = numberOf (properties["font-size"]); size && *size > 0.0f)
        style.fontSize = *size;

    // Any value but "bold", such as "normal", turns bold off even when it was inherited.
    if (properties.contains ("font-style"))
        style.bold = properties["font-style"].toString().trim() == "bold";

    return style;
}

juce::Font Style::getFont() const
{
    const auto flags = bold ? juce::Font::bold : juce::Font::plain;
    auto named = fontFamily.isEmpty() ? juce::Font (fontSize, flags) : juce::Font (fontFamily, fontSize, flags);

    // The typeface is chosen first, so the em size is measured on the face that draws the text.
    return Zelto::Typography::resolveNamedFont (named).withPointHeight (fontSize);
}
} // namespace jive
