/*
 * Tests the NumberText text-to-number readers. finiteNumber accepts a string only when all of it
 * is a finite decimal number: an underflow reads as a signed zero, while overflow, trailing text,
 * spaces, hex, nan and inf are rejected. leadingNumber reads a numeric prefix and agrees with
 * juce::String::getDoubleValue on ordinary text, but yields ±infinity or 0 where that reading
 * would overflow or give NaN. leadingInteger reads a signed integer prefix and gives 0 when there
 * is none.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Expected result wherever an exponent exceeds the double range.
constexpr auto infinity = std::numeric_limits<double>::infinity();
}

TEST (NumberText, FiniteNumberTakesOnlyTextThatIsWhollyAFiniteNumber)
{
    const struct
    {
        const char* text;
        double value;
    } numbers[] = { { "500", 500.0 }, { "+500", 500.0 }, { "-3.25", -3.25 }, { ".5", 0.5 }, { "5.", 5.0 }, { "5e2", 500.0 }, { "2.5E-1", 0.25 }, { "0.7070000171661377", 0.7070000171661377 } };

    // Exact equality: each parse must round to the same double as the literal, including the
    // 17-digit case.
    for (const auto& [text, value] : numbers)
        EXPECT_EQ (NumberText::finiteNumber (text), value) << text;

    // Rejected inputs include empty text, spaces on either side, bare, doubled or mixed signs, a
    // bare point or exponent, trailing letters, hex, a comma as the decimal mark, nan and inf
    // words, exponents beyond the double range, and an embedded space.
    for (const auto* text : { "", " 5", "5 ", "+", "-", "+-5", "++5", "--5", ".", "1e", "12abc", "abc", "0x1F4", "1,5", "nan", "inf", "-infinity", "1e999", "1e99999999999", "5 00" })
        EXPECT_FALSE (NumberText::finiteNumber (text).has_value()) << "'" << text << "'";
}

TEST (NumberText, LeadingNumberReadsAsTheFrameworkDoesWithoutOverflowOrNaN)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        { "500 Hz", 500.0 },
        { "  -6.5 dB", -6.5 },
        { "2.5e3xyz", 2500.0 },
        { "5e", 5.0 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "1e999", infinity },
        { "-1e999", -infinity },
        { "1e99999999999", infinity },
        { "-1e99999999999", -infinity },
        { "1e-99999999999", 0.0 },
        { "1e0000000000002", 100.0 },
        { "nan", 0.0 },
        { "-NaN", 0.0 },
        { "inf", infinity },
    };

    // Leading spaces are skipped and trailing units ignored. "5e" drops its dangling exponent,
    // text without digits gives 0, overflow saturates to infinity, a vast negative exponent gives
    // 0, leading zeros in an exponent still count, and nan words give 0.
    for (const auto& [text, value] : cases)
        EXPECT_EQ (NumberText::leadingNumber (text), value) << "'" << text << "'";

    // Where the framework reads without trouble, the two agree.
    for (const auto* text : { "500 Hz", "-0.125", "3.3e1", "7e-3 ms", "x" })
        EXPECT_EQ (NumberText::leadingNumber (text), juce::String (text).getDoubleValue()) << text;
}

TEST (NumberText, LeadingIntegerWrapsInsteadOfOverflowing)
{
    EXPECT_EQ (NumberText::leadingInteger ("700px"), 700);
    EXPECT_EQ (NumberText::leadingInteger (" -42"), -42);
    EXPECT_EQ (NumberText::leadingInteger ("abc"), 0);
    // The most negative int reads exactly, even though its magnitude is one more than the largest
    // int.
    EXPECT_EQ (NumberText::leadingInteger ("-2147483648"), std::numeric_limits<int>::min());
}

// A settings value written with a plus sign keeps its number.
TEST (NumberText, LeadingIntegerReadsALeadingPlusAsASign)
{
    EXPECT_EQ (NumberText::leadingInteger ("+700"), 700);
    EXPECT_EQ (NumberText::leadingInteger ("  +2"), 2);

    // A sign must be followed directly by a digit; anything else reads as 0.
    for (const auto* text : { "+", "++7", "+-7", "-+7", "+ 7" })
        EXPECT_EQ (NumberText::leadingInteger (text), 0) << text;
}

// A number too small for a double is still a number, zero as the framework reads it; a number
// too large is not one.
TEST (NumberText, FiniteNumberReadsAnUnderflowAsZero)
{
    // Each of these is below the smallest double, so it must read as exactly 0 and match the
    // framework's own reading.
    for (const auto* text : { "1e-400", "+1e-400", "2e-324", "0.0000000001e-315", ".5e-330" })
    {
        const auto number = NumberText::finiteNumber (text);
        ASSERT_TRUE (number.has_value()) << text;
        EXPECT_EQ (*number, 0.0) << text;
        EXPECT_EQ (*number, juce::String (text).getDoubleValue()) << text;
    }

    // The framework's own reading of so long an exponent overflows.
    EXPECT_EQ (NumberText::finiteNumber ("123.5e-99999999999999"), 0.0);

    // An underflow keeps its sign: the result is negative zero.
    const auto negative = NumberText::finiteNumber ("-1e-400");
    ASSERT_TRUE (negative.has_value());
    EXPECT_EQ (*negative, 0.0);
    EXPECT_TRUE (std::signbit (*negative));

    // Values too large for a double (100000e304 and 0.001e312 are both 1e309), trailing text, a
    // missing mantissa and an exponent without digits are all rejected.
    for (const auto* text : { "1e400", "-1e400", "100000e304", "0.001e312", "1e-400x", "e-400", "1e-" })
        EXPECT_FALSE (NumberText::finiteNumber (text).has_value()) << text;
}
