/*
 * Checks the compiled-in Lato typefaces and the helpers around them. Each accessor returns one
 * shared typeface per style, and makeFont builds a font from a typeface and a height.
 * resolveNamedFont and findTypeface map fonts that ask for the family Lato onto those typefaces.
 * Rendering tests draw white text on a transparent image and count opaque pixels, to compare
 * styles by weight and to measure drawn heights.
 */
#include "support/RenderHelper.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

namespace
{
namespace Typography = Zelto::Typography;

// Pairs the style name each typeface must report with the accessor that supplies it; the faces
// table runs from lightest to heaviest, which the ink test relies on.
struct FaceCase
{
    const char* style;
    juce::Typeface::Ptr (*get)();
};

const FaceCase faces[] = {
    { "Regular", Typography::latoRegular },
    { "Bold", Typography::latoBold },
    { "Black", Typography::latoBlack },
};

juce::Image renderText (const juce::Font& font, const juce::String& text, int width, int height)
{
    // Cleared to transparent, so every pixel with alpha comes from the drawn text.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}

int inkOf (const juce::Image& image)
{
    // Counts pixels more than half opaque, so faint antialiased edges do not add to the ink.
    return RenderHelper::countPixels (image, [] (juce::Colour c)
                                      { return c.getAlpha() > 127; });
}
} // namespace

TEST (Typography, TypefacesAreLatoInTheirStyles)
{
    for (auto face : faces)
    {
        SCOPED_TRACE (face.style);
        auto typeface = face.get();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Lato");
        EXPECT_EQ (typeface->getStyle(), face.style);

        juce::Path outline;
        EXPECT_TRUE (typeface->getOutlineForGlyph (typeface->getStringWidth ("A") > 0 ? 'A' : 0, outline) || ! outline.isEmpty());
        EXPECT_FALSE (outline.isEmpty());

        // Built once: every call hands out the same typeface.
        EXPECT_EQ (face.get().get(), typeface.get());
    }
}

TEST (Typography, HeavierStylesPutMoreInkOnTheSameText)
{
    int previousInk = 0;
    juce::Image sample (juce::Image::ARGB, 600, 3 * 60, true);

    for (auto [index, face] : { std::pair { 0, faces[0] }, { 1, faces[1] }, { 2, faces[2] } })
    {
        auto image = renderText (Typography::makeFont (face.get(), 40.0f), "Zelto 12.5 dB", 600, 60);
        auto ink = inkOf (image);
        // Each heavier style must beat the previous ink by more than 10%: after 1000 pixels, the
        // next needs over 1100. The first face starts from 0, so it only has to draw something.
        EXPECT_GT (ink, previousInk * 11 / 10) << face.style;
        previousInk = ink;

        juce::Graphics (sample).drawImageAt (image, 0, index * 60);
    }

    // Written only when a render folder is requested, over a fixed background colour so the white
    // text shows.
    RenderHelper::saveIfRequested (RenderHelper::onBackground (sample, juce::Colour (0xFF282A30)), "typography-regular-bold-black");
}

TEST (Typography, MakeFontUsesTheTypefaceAtTheHeight)
{
    for (float height : { 10.8f, 12.0f, 14.0f, 22.0f })
    {
        auto font = Typography::makeFont (Typography::latoBold(), height);
        // Same pointer as the accessor's, so makeFont uses the shared typeface rather than one
        // looked up by name.
        EXPECT_EQ (font.getTypefacePtr().get(), Typography::latoBold().get());
        EXPECT_FLOAT_EQ (font.getHeight(), height);
        EXPECT_EQ (font.getTypefaceName(), "Lato");
        EXPECT_EQ (font.getTypefaceStyle(), "Bold");
    }

    // Text set in the font is drawn at that height. The height spans the font's ascent plus
    // descent: Lato's typographic metrics, 1610 + 390 = 2000 units; its capitals are 1433 units.
    auto image = renderText (Typography::makeFont (Typography::latoRegular(), 60.0f), "HEH", 300, 100);
    auto capitalHeight = (float) RenderHelper::drawnBounds (image, 127).getHeight();
    // At height 60 the expected capital height is 60 x 1433 / 2000 = 42.99 pixels, allowed one
    // pixel either way for rasterisation.
    EXPECT_NEAR (capitalHeight, 60.0f * 1433.0f / 2000.0f, 1.0f);
}

TEST (Typography, MakeFontWithoutTypefaceFallsBackToTheDefaultFace)
{
    auto font = Typography::makeFont (nullptr, 13.0f);
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

TEST (Typography, FontsNamingLatoResolveToTheCompiledInTypefaces)
{
    struct Case
    {
        juce::Font font;
        juce::Typeface::Ptr (*expected)();
    };

    // Italic has no face of its own here: bold italic resolves to Bold and italic to Regular,
    // while a style string such as Black selects that face directly.
    const Case cases[] = {
        { juce::Font ("Lato", 10.0f, juce::Font::plain), Typography::latoRegular },
        { juce::Font ("Lato", 14.0f, juce::Font::bold), Typography::latoBold },
        { juce::Font ("Lato", 14.0f, juce::Font::bold | juce::Font::italic), Typography::latoBold },
        { juce::Font ("Lato", 12.0f, juce::Font::italic), Typography::latoRegular },
        { juce::Font ("Lato", "Black", 20.0f), Typography::latoBlack },
        { juce::Font ("Lato", "Regular", 16.0f), Typography::latoRegular },
    };

    for (const auto& [font, expected] : cases)
    {
        SCOPED_TRACE (font.toString());
        auto resolved = Typography::resolveNamedFont (font);
        EXPECT_EQ (resolved.getTypefacePtr().get(), expected().get());
        EXPECT_FLOAT_EQ (resolved.getHeight(), font.getHeight());
        // findTypeface, given the font's family and style strings, must agree with
        // resolveNamedFont.
        EXPECT_EQ (Typography::findTypeface (font.getTypefaceName(), font.getTypefaceStyle()).get(), expected().get());
    }
}

TEST (Typography, OtherFamiliesAreLeftAlone)
{
    // The family match is exact: lower-case lato and a family named Lato Black are not taken, nor
    // a font with no family name.
    for (auto font : { juce::Font (14.0f, juce::Font::bold),
                       juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain),
                       juce::Font ("lato", 12.0f, juce::Font::plain),
                       juce::Font ("Lato Black", 12.0f, juce::Font::plain) })
    {
        SCOPED_TRACE (font.toString());
        EXPECT_EQ (Typography::findTypeface (font.getTypefaceName(), font.getTypefaceStyle()), nullptr);

        auto resolved = Typography::resolveNamedFont (font);
        EXPECT_EQ (resolved, font);
    }
}

TEST (Typography, ResolvingKeepsScaleKerningAndUnderline)
{
    auto font = juce::Font ("Lato", 18.0f, juce::Font::bold | juce::Font::underlined)
                    .withHorizontalScale (0.8f)
                    .withExtraKerningFactor (0.05f);
    // Only the typeface is swapped; scale, kerning and underline carry over to the resolved font.
    auto resolved = Typography::resolveNamedFont (font);

    EXPECT_EQ (resolved.getTypefacePtr().get(), Typography::latoBold().get());
    EXPECT_FLOAT_EQ (resolved.getHorizontalScale(), 0.8f);
    EXPECT_FLOAT_EQ (resolved.getExtraKerningFactor(), 0.05f);
    EXPECT_TRUE (resolved.isUnderlined());
}
