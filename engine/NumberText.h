#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>

// Numbers read from text that comes from outside: hosts, stored states, settings files. The
// framework's own readers accumulate digits in an int and overflow on long input.
namespace NumberText
{
// The number the text is, if the whole text is exactly a finite decimal number (an optional
// sign, digits with an optional point, an optional exponent). A number too small for a double
// reads as zero, as the framework reads it; one too large is refused.
std::optional<double> finiteNumber (std::string_view text) noexcept;

// The number the text starts with, read as the framework's getDoubleValue reads it ("500 Hz" is
// 500, "abc" is 0, a huge exponent is an infinity), but a "nan" reads as 0 like other text that
// holds no number, and no length of exponent overflows.
double leadingNumber (const juce::String& text);

// The integer the text starts with, read as the framework's getIntValue reads it ("700px" is 700,
// "abc" is 0), but with wrap-around arithmetic where the framework's negation could overflow, and
// with a leading '+' read as a sign ("+700" is 700).
int leadingInteger (const juce::String& text) noexcept;

// Whether leadingNumber finds digits at the start of the text: after white space and an optional
// sign, a digit, or a point and a digit. Text such as "", "abc", "nan" or "inf" holds no number.
bool startsWithNumber (const juce::String& text) noexcept;
} // namespace NumberText
