#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace NumberText
{
namespace
{
    // For a decimal number that std::from_chars read whole but could not hold: whether it is too
    // small rather than too large. The decimal exponent of its first significant digit is then
    // negative (the range of a double ends far from 10^0 on both sides).
    bool isTooSmall (std::string_view text) noexcept
    {
        size_t i = text.empty() || (text.front() != '-' && text.front() != '+') ? 0 : 1;
        long long exponent = -1;
        bool significant = false;
        bool afterPoint = false;

        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i)
        {
            if (text[i] == '.')
            {
                afterPoint = true;
                continue;
            }

            const auto leadingZero = ! significant && text[i] == '0';
            significant = significant || ! leadingZero;

            // Digits before the point raise the exponent, zeros between the point and the first
            // significant digit lower it.
            if (significant && ! afterPoint)
                ++exponent;
            else if (leadingZero && afterPoint)
                --exponent;
        }

        long long written = 0;
        auto negative = false;

        if (i < text.size())
        {
            ++i;
            negative = i < text.size() && text[i] == '-';

            if (i < text.size() && (text[i] == '-' || text[i] == '+'))
                ++i;

            for (; i < text.size(); ++i)
                written = std::min (written * 10 + (text[i] - '0'), 1000000000000LL);
        }

        return exponent + (negative ? -written : written) < 0;
    }
} // namespace

std::optional<double> finiteNumber (std::string_view text) noexcept
{
    // std::from_chars takes no leading '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix (1);

    double number = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), number);

    if (text.empty() || end != text.data() + text.size())
        return std::nullopt;

    // An underflow is a number, and reads as zero as the framework reads it; an overflow is not.
    if (error == std::errc::result_out_of_range && isTooSmall (text))
        return text.front() == '-' ? -0.0 : 0.0;

    if (error != std::errc() || ! std::isfinite (number))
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

    if (negative || *position == '+')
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
