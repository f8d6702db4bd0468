/*
 * Tests the two logo components against their compiled-in SVG resources. Each case holds a factory
 * for the component, the SVG text the component draws, the raw resource bytes and the viewBox
 * size. The tests compare that text with the resource, check the SVG's form and its fill groups,
 * render the component into boxes of several shapes to check fitting and centring, and count
 * pixels by colour. A last test renders the plug-in icon resource and checks two of its pixels.
 */
#include "support/RenderHelper.h"
#include "ui/logos/LogoSvgContent.h"
#include "ui/logos/SimpleLogoComponent.h"
#include "ui/logos/UiLogoComponent.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const juce::Colour lightBlue { 0xFF93D5F6 };
const juce::Colour classicBackground { 0xFF097AC0 };

struct LogoCase
{
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> create;
    // Points at the string the component draws, which the first test compares with the resource
    // decoded as UTF-8 over its given size.
    const juce::String* svgText;
    const char* resourceData;
    int resourceSize;
    // The expected viewBox size, written back as whole numbers, e.g. "0 0 11540 5408".
    float viewBoxWidth, viewBoxHeight;
};

void PrintTo (const LogoCase& c, std::ostream* os) { *os << c.name; }

std::vector<LogoCase> logoCases()
{
    return {
        { "UiLogo", []
          { return std::make_unique<UiLogoComponent>(); },
          &uiLogoSvgContent,
          BinaryData::QuintrelLogoUI_svg,
          BinaryData::QuintrelLogoUI_svgSize,
          11540.0f,
          5408.0f },
        { "SimpleLogo", []
          { return std::make_unique<SimpleLogoComponent>(); },
          &simpleLogoSvgContent,
          BinaryData::QuintrelSimpleLogo_svg,
          BinaryData::QuintrelSimpleLogo_svgSize,
          11422.0f,
          3435.0f },
    };
}

} // namespace

class LogoComponent : public ::testing::TestWithParam<LogoCase>
{
};

TEST_P (LogoComponent, ArtworkIsTheCompiledInLogoFile)
{
    const auto& logo = GetParam();
    EXPECT_EQ (*logo.svgText, juce::String::fromUTF8 (logo.resourceData, logo.resourceSize));
}

TEST_P (LogoComponent, ArtworkHasTheDescribedForm)
{
    const auto& logo = GetParam();
    auto xml = juce::XmlDocument (*logo.svgText).getDocumentElement();
    ASSERT_NE (xml, nullptr);

    EXPECT_TRUE (logo.svgText->startsWith ("<?xml "));
    EXPECT_TRUE (logo.svgText->contains ("<!DOCTYPE svg"));
    EXPECT_EQ (xml->getTagName(), "svg");
    EXPECT_EQ (xml->getStringAttribute ("width"), "100%");
    EXPECT_EQ (xml->getStringAttribute ("height"), "100%");
    EXPECT_EQ (xml->getStringAttribute ("viewBox"),
               "0 0 " + juce::String ((int) logo.viewBoxWidth) + " " + juce::String ((int) logo.viewBoxHeight));
    EXPECT_TRUE (xml->getStringAttribute ("style").contains ("fill-rule:evenodd"));

    int paths = 0;
    juce::StringArray fills;

    for (auto* group : xml->getChildWithTagNameIterator ("g"))
    {
        // Each top-level group yields one entry: its fill in upper case, or "opacity " followed by
        // its opacity when it has no fill.
        fills.add (group->hasAttribute ("fill") ? group->getStringAttribute ("fill").toUpperCase()
                                                : "opacity " + group->getStringAttribute ("opacity"));

        for (auto* path : group->getChildWithTagNameIterator ("path"))
        {
            // A path with its own fill would override its group's colour, so none may carry one.
            EXPECT_FALSE (path->hasAttribute ("fill"));
            ++paths;
        }
    }

    EXPECT_GT (paths, 0);
    EXPECT_TRUE (fills.contains ("#93D5F6"));
    EXPECT_TRUE (fills.contains ("#FFFFFF"));
    EXPECT_TRUE (fills.contains ("opacity 0.33"));
}

TEST_P (LogoComponent, DrawsCentredAndUndistortedInAnyBox)
{
    const auto& logo = GetParam();
    auto component = logo.create();

    // Edges where the artwork covers at least a fifth of a pixel: the shadow (a third opaque)
    // counts, the faintest anti-aliasing does not.
    const juce::uint8 edgeAlpha = 50;

    // The artwork's own proportions, from a square box far larger than the boxes below.
    auto reference = RenderHelper::drawnBounds (RenderHelper::renderComponent (*component, 1600, 1600), edgeAlpha);
    ASSERT_FALSE (reference.isEmpty());
    // The aspect ratio is measured from what is drawn, with the shadow counted, not taken from the
    // viewBox.
    auto aspect = (float) reference.getWidth() / (float) reference.getHeight();

    struct Box
    {
        const char* shape;
        int width, height;
    };

    for (auto box : { Box { "wide", 900, 150 }, Box { "tall", 160, 700 }, Box { "header", 133, 40 }, Box { "square", 400, 400 } })
    {
        SCOPED_TRACE (box.shape);
        auto image = RenderHelper::renderComponent (*component, box.width, box.height);
        RenderHelper::saveIfRequested (RenderHelper::onBackground (image, classicBackground),
                                       juce::String (logo.name) + "-" + box.shape);

        // As large as fits with the artwork's proportions, centred in the box.
        auto expectedWidth = std::min ((float) box.width, (float) box.height * aspect);
        auto expectedHeight = std::min ((float) box.height, (float) box.width / aspect);
        auto actual = RenderHelper::drawnBounds (image, edgeAlpha).toFloat();

        // A pixel and a half allows for edges rounded to whole pixels at each side.
        const float tolerance = 1.5f;
        SCOPED_TRACE (actual.toString());
        EXPECT_NEAR (actual.getWidth(), expectedWidth, tolerance);
        EXPECT_NEAR (actual.getHeight(), expectedHeight, tolerance);
        EXPECT_NEAR (actual.getCentreX(), 0.5f * (float) box.width, tolerance);
        EXPECT_NEAR (actual.getCentreY(), 0.5f * (float) box.height, tolerance);
    }
}

TEST_P (LogoComponent, DrawsInItsThreeColours)
{
    const auto& logo = GetParam();
    auto component = logo.create();
    auto image = RenderHelper::renderComponent (*component, 1142, 600);
    RenderHelper::saveIfRequested (RenderHelper::onBackground (image, classicBackground), juce::String (logo.name) + "-large");

    // Each count takes pixels within a tolerance of 2 of one colour: the light blue, the white, or
    // black at a third opacity for the shadow.
    auto lightBluePixels = RenderHelper::countPixels (image, [] (juce::Colour c)
                                                      { return RenderHelper::coloursMatch (c, lightBlue, 2); });
    auto whitePixels = RenderHelper::countPixels (image, [] (juce::Colour c)
                                                  { return RenderHelper::coloursMatch (c, juce::Colours::white, 2); });
    auto shadowPixels = RenderHelper::countPixels (image, [] (juce::Colour c)
                                                   { return RenderHelper::coloursMatch (c, juce::Colours::black.withAlpha (0.33f), 2); });

    // These are only minimums, chosen well below what the 1142 x 600 render covers.
    EXPECT_GT (lightBluePixels, 1000);
    EXPECT_GT (whitePixels, 1000);
    EXPECT_GT (shadowPixels, 100);

    // Nothing but the artwork: no pixel of another colour is fully opaque.
    auto strayPixels = RenderHelper::countPixels (image, [] (juce::Colour c)
                                                  { return c.getAlpha() == 255 && ! RenderHelper::coloursMatch (c, lightBlue, 2) && ! RenderHelper::coloursMatch (c, juce::Colours::white, 2); });
    EXPECT_EQ (strayPixels, 0);
}

INSTANTIATE_TEST_SUITE_P (Logos, LogoComponent, ::testing::ValuesIn (logoCases()), [] (const ::testing::TestParamInfo<LogoCase>& param)
                          { return std::string (param.param.name); });

TEST (PluginIcon, IsA512SquareSvgThatDraws)
{
    auto text = juce::String::fromUTF8 (BinaryData::icon_svg, BinaryData::icon_svgSize);
    auto xml = juce::XmlDocument (text).getDocumentElement();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 512 512");

    auto drawable = juce::Drawable::createFromSVG (*xml);
    ASSERT_NE (drawable, nullptr);

    // The 512-unit viewBox drawn at 256 pixels halves every coordinate, so pixel (128, 36) is icon
    // point (256, 72).
    auto image = RenderHelper::renderDrawable (*drawable, 256, 256, "plugin-icon");
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 128, 36, juce::Colour (0xFF1A88CC), 12)); // the blue face, near its top
    // The corner pixel must be exactly transparent, with a tolerance of 0.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 1, 1, juce::Colours::transparentBlack, 0)); // a rounded corner
}
