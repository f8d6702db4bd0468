#include "engine/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText
{
std::optional<double> finiteNumber (std::string_view text) noexcept
{
    // std::from_chars takes no leading '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix (1);

    double number = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), number);

    if (text.empty() || error != std::errc() || end != text.data() + text.size() || ! std::isfinite (number))
        return std::nullopt;

    return number;
}

double leadingNumber (const juce::String& text)
{
    // The exponent's digits beyond four change nothing a double can hold (the result is already
    // an infinity or zero), so they are cut before the framework reads them.
    auto position = text.getCharPointer().findEndOfWhitespace();
    const auto start = position;

    if (*position == '-' || *position == '+')
        ++position;

    while (position.isDigit() || *position == '.')
        ++position;

    if (*position != 'e' && *position != 'E')
    {
        const auto value = text.getDoubleValue();
        return std::isnan (value) ? 0.0 : value;
    }

    ++position;

    if (*position == '-' || *position == '+')
        ++position;

    while (*position == '0')
        ++position;

    const auto digitsStart = position;
    int digits = 0;

    while (position.isDigit())
    {
        ++position;
        ++digits;
    }

    const auto mantissaAndSign = juce::String (start, digitsStart);
    const auto exponentDigits = digits > 4 ? juce::String ("9999") : juce::String (digitsStart, position);
    const auto value = (mantissaAndSign + exponentDigits).getDoubleValue();
    return std::isnan (value) ? 0.0 : value;
}

int leadingInteger (const juce::String& text) noexcept
{
    auto position = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *position == '-';

    if (negative)
        ++position;

    juce::uint32 value = 0;
    for (auto c = position.getAndAdvance(); c >= '0' && c <= '9'; c = position.getAndAdvance())
        value = value * 10u + (juce::uint32) (c - '0');

    return (int) (negative ? 0u - value : value);
}

bool startsWithNumber (const juce::String& text) noexcept
{
    auto position = text.getCharPointer().findEndOfWhitespace();

    if (*position == '-' || *position == '+')
        ++position;

    if (*position == '.')
        ++position;

    return position.isDigit();
}
} // namespace NumberText
