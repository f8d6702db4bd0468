/*
 * Tests jive's style reading in four areas. parseColour is run over a table of hex, rgb and rgba
 * texts, and also under a locale that uses a decimal comma. Background::fromVar is checked for
 * plain colours and vertical linear gradients, and for its empty result on anything it cannot
 * read. Style::resolve is checked to show that text properties inherit from the parent style while
 * box properties reset. Style::getFont is checked for the typeface and size it picks.
 */
#include "editor/jive/Object.h"
#include "editor/jive/Style.h"
#include "support/DecimalCommaLocale.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One table row: the input text, whether parseColour should accept it, and the expected ARGB. argb
// is ignored when valid is false.
struct ColourCase
{
    const char* text;
    bool valid;
    juce::uint32 argb;
};

// Accepted forms are #RRGGBB and #RRGGBBAA in either case, with surrounding spaces allowed. rgba
// takes four numbers and rgb takes three; alpha runs from 0 to 1 and is scaled by 255. For example
// 0.5 × 255 = 127.5, which becomes 0x80. Channels and alpha out of range are clamped, so (300, -4,
// 0, 2) gives 255, 0, 0 and full alpha.
const ColourCase colourCases[] = {
    { "#097AC0", true, 0xFF097AC0 },
    { "#097ac0", true, 0xFF097AC0 },
    { "  #097AC0 ", true, 0xFF097AC0 },
    { "#FFFFFFFF", true, 0xFFFFFFFF },
    { "#11223380", true, 0x80112233 }, // alpha last, as in CSS
    { "rgba(0, 0, 0, 0.200)", true, 0x33000000 }, // 0.2 × 255 = 51
    { "rgba(255,128,0,1)", true, 0xFFFF8000 },
    { "rgba(0, 0, 0, 0.5)", true, 0x80000000 },
    { "rgba(300, -4, 0, 2)", true, 0xFFFF0000 }, // clamped
    { "rgb(9, 122, 192)", true, 0xFF097AC0 },
    { "rgba(0, 0, 0, 0,200)", false, 0 }, // a decimal comma makes five numbers
    { "rgba(0, 0, 0)", false, 0 },
    { "rgb(0, 0, 0, 0.5)", false, 0 },
    { "rgba(0, 0, x, 0.5)", false, 0 },
    { "rgba(0, 0, 0, 0.2.1)", false, 0 },
    { "rgba(0, 0, 0, 0.2", false, 0 },
    { "#12345", false, 0 },
    { "#1234567", false, 0 },
    { "#GG0000", false, 0 },
    { "#", false, 0 },
    { "white", false, 0 },
    { "", false, 0 },
};

// Names each instance by its table index, because the colour texts contain characters that gtest
// does not allow in test names.
std::string caseName (const ::testing::TestParamInfo<ColourCase>& info)
{
    return "Case" + std::to_string (info.index);
}

class ParseColour : public ::testing::TestWithParam<ColourCase>
{
};

juce::var object (std::initializer_list<jive::Object::Entry> entries)
{
    return new jive::Object (entries);
}

// Wraps any var as the stops of a linear vertical gradient, so the tests can pass stops that are
// not even an object.
juce::var verticalGradient (juce::var stops)
{
    return object ({ { "gradient", "linear" }, { "orientation", "vertical" }, { "stops", stops } });
}
} // namespace

TEST_P (ParseColour, ReadsHexAndRgbaTexts)
{
    const auto& c = GetParam();
    auto colour = jive::parseColour (c.text);

    // ASSERT stops the test here, so an empty optional is never dereferenced below.
    ASSERT_EQ (colour.has_value(), c.valid) << c.text;

    if (c.valid)
    {
        // On failure, the message also prints the parsed colour as hex.
        EXPECT_EQ (colour->getARGB(), c.argb) << c.text << " gave #" << colour->toDisplayString (true);
    }
}

INSTANTIATE_TEST_SUITE_P (Style, ParseColour, ::testing::ValuesIn (colourCases), caseName);

TEST (Style, ColourNumbersReadTheSameUnderADecimalCommaLocale)
{
    ScopedDecimalCommaLocale locale;

    // The test is skipped, not failed, when no locale with a decimal comma can be set.
    if (! locale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma (scripts/install-deps.sh installs the locale sources)";

    auto colour = jive::parseColour ("rgba(0, 0, 0, 0.5)");
    ASSERT_TRUE (colour.has_value());
    // 0.5 is still read with a point under this locale and gives 128, as in the table.
    EXPECT_EQ (colour->getAlpha(), 128);
    // The comma still separates arguments, so "0,5" makes five numbers and is refused.
    EXPECT_FALSE (jive::parseColour ("rgba(0, 0, 0, 0,5)").has_value());
}

TEST (Style, BackgroundIsAColourOrAVerticalLinearGradient)
{
    auto plain = jive::Background::fromVar ("#097AC0");
    ASSERT_EQ (plain.getStops().size(), 1u);
    EXPECT_EQ (plain.getStops()[0].colour, juce::Colour (0xFF097AC0));

    // Stops sorted by position, whatever order they are given in.
    auto gradient = jive::Background::fromVar (verticalGradient (object ({ { "1.0", "#097AC0" }, { "0.0", "#1480C3" }, { "0.25", "#000000" } })));
    ASSERT_EQ (gradient.getStops().size(), 3u);
    // The stops come back sorted by position even though the keys were given as 1.0, 0.0, 0.25.
    EXPECT_EQ (gradient.getStops()[0].position, 0.0);
    EXPECT_EQ (gradient.getStops()[0].colour, juce::Colour (0xFF1480C3));
    EXPECT_EQ (gradient.getStops()[1].position, 0.25);
    EXPECT_EQ (gradient.getStops()[2].position, 1.0);
    EXPECT_EQ (gradient.getStops()[2].colour, juce::Colour (0xFF097AC0));

    const auto fill = gradient.getFill ({ 10.0f, 20.0f, 100.0f, 200.0f });
    ASSERT_TRUE (fill.isGradient());
    EXPECT_EQ (fill.gradient->point1, juce::Point<float> (10.0f, 20.0f));
    // The gradient runs down the given rectangle: from (10, 20) to (10, 20 + 200 = 220), with x
    // unchanged.
    EXPECT_EQ (fill.gradient->point2, juce::Point<float> (10.0f, 220.0f));
    EXPECT_EQ (fill.gradient->getColourAtPosition (0.0), juce::Colour (0xFF1480C3));
    // Each stop's colour appears exactly at its position.
    EXPECT_EQ (fill.gradient->getColourAtPosition (0.25), juce::Colours::black);
    EXPECT_EQ (fill.gradient->getColourAtPosition (1.0), juce::Colour (0xFF097AC0));

    // What cannot be read paints nothing.
    for (auto broken : { juce::var ("rgba(0, 0, 0, 0,200)"),
                         juce::var(),
                         juce::var (12),
                         object ({ { "gradient", "radial" }, { "orientation", "vertical" }, { "stops", object ({ { "0.0", "#000000" } }) } }),
                         object ({ { "gradient", "linear" }, { "orientation", "horizontal" }, { "stops", object ({ { "0.0", "#000000" } }) } }),
                         verticalGradient ("#000000"),
                         verticalGradient (object ({ { "0.0", "#000000" }, { "end", "#FFFFFF" } })),
                         verticalGradient (object ({ { "0.0", "#000000" }, { "1.0", "nothing" } })) })
        EXPECT_TRUE (jive::Background::fromVar (broken).isEmpty()) << juce::JSON::toString (broken, true);
}

TEST (Style, TextPropertiesPassToChildrenAndBoxPropertiesDoNot)
{
    // An empty parent style is passed, so only this object's own values are set.
    auto window = jive::Style::resolve (object ({ { "background", "#097AC0" }, { "border-radius", 8 }, { "font-family", "Lato" } }), {});
    EXPECT_FALSE (window.background.isEmpty());
    EXPECT_EQ (window.borderRadius, 8.0f);
    EXPECT_EQ (window.fontFamily, "Lato");

    auto group = jive::Style::resolve ({}, window);
    // Background and border radius are box properties, so a child with no style of its own gets
    // neither.
    EXPECT_TRUE (group.background.isEmpty());
    EXPECT_EQ (group.borderRadius, 0.0f);
    EXPECT_EQ (group.fontFamily, "Lato");

    auto caption = jive::Style::resolve (object ({ { "foreground", "#FFFFFFFF" }, { "font-size", 10 } }), group);
    EXPECT_EQ (caption.fontFamily, "Lato");
    EXPECT_EQ (caption.fontSize, 10.0f);
    EXPECT_EQ (caption.foreground, juce::Colours::white);
    // bold stays false because neither this style nor its parent sets a font-style.
    EXPECT_FALSE (caption.bold);

    auto title = jive::Style::resolve (object ({ { "font-size", 14 }, { "font-style", "bold" } }), caption);
    EXPECT_EQ (title.fontSize, 14.0f);
    EXPECT_TRUE (title.bold);
    // The new font-size and bold apply, and the foreground colour still comes down from caption.
    EXPECT_EQ (title.foreground, juce::Colours::white);

    // Values that cannot be read leave what was inherited.
    auto odd = jive::Style::resolve (object ({ { "foreground", "white" }, { "font-size", -3 } }), title);
    // "white" is not a colour parseColour accepts, and a negative size is refused; both keep the
    // inherited values of white and 14.
    EXPECT_EQ (odd.foreground, juce::Colours::white);
    EXPECT_EQ (odd.fontSize, 14.0f);
}

TEST (Style, LatoIsTheCompiledInTypefaceAtTheEmSize)
{
    jive::Style style;
    style.fontFamily = "Lato";
    style.fontSize = 10.0f;

    auto regular = style.getFont();
    EXPECT_EQ (regular.getTypefacePtr().get(), Zelto::Typography::latoRegular().get());
    EXPECT_NEAR (regular.getHeightInPoints(), 10.0f, 0.01f);
    // The size sets the em height, so the line height, which includes ascent and descent, comes
    // out larger than 10.
    EXPECT_GT (regular.getHeight(), 10.0f) << "the em is smaller than the line height";

    style.bold = true;
    style.fontSize = 14.0f;
    auto bold = style.getFont();
    // Setting bold switches to the bold face of the same family, at the new size.
    EXPECT_EQ (bold.getTypefacePtr().get(), Zelto::Typography::latoBold().get());
    EXPECT_NEAR (bold.getHeightInPoints(), 14.0f, 0.01f);

    // No family: the framework's default sans-serif face.
    style.fontFamily = {};
    // Without a family, getFont falls back to the framework's default sans-serif face, not to
    // Lato.
    EXPECT_EQ (style.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}
