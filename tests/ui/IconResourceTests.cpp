/*
 * Tests the compiled-in icon resources. Each case pairs a resource with its exact byte size, its
 * path data in order, and a point that lies on a stroke. The parameterised tests read the resource
 * as SVG text, check its root attributes and paths, derive the bold variant, and render both at
 * ten pixels per icon unit to check where the ink falls and how much there is. The plain tests
 * check that open shapes stay unfilled, that out-of-range indices give no resource, and they save
 * a strip of every icon for viewing.
 */
#include "support/RenderHelper.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Zelto::Resources::Resource;

struct IconCase
{
    const char* name;
    Resource resource;
    // The exact size expected of the resource, so any edit to an icon's text fails the first test
    // until this is updated.
    int bytes;
    std::vector<const char*> paths;
    juce::Point<float> onStroke; // a point of the drawing, in icon units
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo (const IconCase& c, std::ostream* os) { *os << c.name; }

std::vector<IconCase> iconCases()
{
    using namespace Zelto::Resources;
    return {
        { "LowPass", filterShapeIcon (0), 217, { "M2 12 L8 12", "M8 12 L12 6 L16 12" }, { 5, 12 } },
        { "BandPass", filterShapeIcon (1), 191, { "M6 12 L12 6 L18 12" }, { 9, 9 } },
        { "HighPass", filterShapeIcon (2), 219, { "M8 12 L12 6 L16 12", "M16 12 L22 12" }, { 19, 12 } },
        { "Triangle", waveformIcon (0), 191, { "M2 18 L12 6 L22 18" }, { 12, 6 } },
        { "Sine", waveformIcon (1), 201, { "M2 12Q6 2 12 12Q18 22 22 12" }, { 12, 12 } },
        { "Square", waveformIcon (2), 316, { "M4 18 L4 6", "M4 6 L10 6", "M10 6 L10 18", "M10 18 L16 18", "M16 18 L16 6", "M16 6 L20 6" }, { 13, 18 } },
        { "RampUp", waveformIcon (3), 191, { "M2 18 L22 6 L22 18" }, { 22, 12 } },
        { "RampDown", waveformIcon (4), 190, { "M2 18 L2 6 L22 18" }, { 2, 12 } },
        { "SampleAndHold", waveformIcon (5), 235, { "M2 12 L6 12 L6 6 L10 6 L10 18 L14 18 L14 8 L18 8 L18 14 L22 14" }, { 8, 6 } },
    };
}

// 24 units at 10 pixels each give a 240 x 240 image, so the icon point (5, 12) lands on pixel (50,
// 120).
const int pixelsPerUnit = 10;

// Draws the icon's 24 x 24 units magnified, so that pixels map straight to icon units.
juce::Image renderIcon (const juce::String& text, const juce::String& name)
{
    auto drawable = Zelto::Resources::parseSvg (text);

    // Text that does not parse gives an invalid image, which the tests catch with isValid.
    if (drawable == nullptr)
        return {};

    // Cleared to transparent black, so any pixel the drawing leaves alone reads as fully
    // transparent.
    juce::Image image (juce::Image::ARGB, 24 * pixelsPerUnit, 24 * pixelsPerUnit, true);

    {
        // The Graphics lives only inside this scope, so it is released before the image is saved
        // or returned.
        juce::Graphics g (image);
        drawable->draw (g, 1.0f, juce::AffineTransform::scale ((float) pixelsPerUnit));
    }

    // An empty name skips saving, as OpenShapesAreNotFilled passes.
    if (name.isNotEmpty())
        RenderHelper::saveIfRequested (RenderHelper::onBackground (image, juce::Colour (0xFF097AC0)), name);

    return image;
}

int inkOf (const juce::Image& image)
{
    // Only pixels more than half opaque (alpha above 127) count as ink, so faint anti-aliased
    // edges do not.
    return RenderHelper::countPixels (image, [] (juce::Colour c)
                                      { return c.getAlpha() > 127; });
}
} // namespace

class Icon : public ::testing::TestWithParam<IconCase>
{
};

TEST_P (Icon, TextIsTheStrokedSvgWithOnePathPerLine)
{
    const auto& icon = GetParam();
    auto text = Zelto::Resources::toText (icon.resource);
    // A wrong size stops the test here, before any parsing.
    ASSERT_EQ (icon.resource.size, icon.bytes);

    auto xml = juce::XmlDocument (text).getDocumentElement();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "svg");

    const std::pair<const char*, const char*> rootAttributes[] = {
        { "xmlns", "http://www.w3.org/2000/svg" },
        { "viewBox", "0 0 24 24" },
        { "fill", "none" },
        { "stroke", "white" },
        { "stroke-width", "2" },
        { "stroke-linecap", "round" },
        { "stroke-linejoin", "round" },
    };

    for (auto [attribute, value] : rootAttributes)
        EXPECT_EQ (xml->getStringAttribute (attribute), value) << attribute;

    // Together with the loop above, this means the root holds exactly these seven attributes and
    // no others.
    EXPECT_EQ (xml->getNumAttributes(), (int) std::size (rootAttributes));

    std::vector<juce::String> paths;

    // Every child must be a path with only a d attribute; the d values are then compared, in
    // order, with the case's list.
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "path");
        EXPECT_EQ (child->getNumAttributes(), 1);
        paths.push_back (child->getStringAttribute ("d"));
    }

    EXPECT_EQ (paths, std::vector<juce::String> (icon.paths.begin(), icon.paths.end()));

    juce::StringArray lines;
    lines.addLines (text);

    // If the first and last index of "<path" are equal, the line holds at most one path; a line
    // with none gives -1 for both.
    for (auto& line : lines)
        EXPECT_EQ (line.indexOf ("<path"), line.lastIndexOf ("<path")) << "more than one path on the line " << line;
}

TEST_P (Icon, ParsesPlainAndBold)
{
    const auto& icon = GetParam();
    auto text = Zelto::Resources::toText (icon.resource);
    auto bold = Zelto::Resources::withBoldStrokes (text);

    EXPECT_TRUE (bold.contains ("stroke-width=\"3\""));
    EXPECT_FALSE (bold.contains ("stroke-width=\"2\""));
    // Changing the width from 2 to 3 swaps one digit for another, so the bold text keeps the same
    // length.
    EXPECT_EQ (bold.length(), text.length());

    EXPECT_NE (Zelto::Resources::parseSvg (text), nullptr);
    EXPECT_NE (Zelto::Resources::parseSvg (bold), nullptr);
}

TEST_P (Icon, DrawsWhiteStrokesOnlyAndBolderWhenBold)
{
    const auto& icon = GetParam();
    auto text = Zelto::Resources::toText (icon.resource);
    auto plain = renderIcon (text, juce::String ("icon-") + icon.name);
    auto bold = renderIcon (Zelto::Resources::withBoldStrokes (text), juce::String ("icon-") + icon.name + "-bold");
    ASSERT_TRUE (plain.isValid());
    ASSERT_TRUE (bold.isValid());

    // For example, SampleAndHold's point (8, 6) becomes pixel (80, 60).
    auto at = icon.onStroke * (float) pixelsPerUnit;
    EXPECT_TRUE (RenderHelper::pixelMatches (plain, (int) at.x, (int) at.y, juce::Colours::white));
    // The corner lies away from every stroke and must be exactly transparent, with a tolerance of
    // 0.
    EXPECT_TRUE (RenderHelper::pixelMatches (plain, 0, 0, juce::Colours::transparentBlack, 0));

    // Strokes of width 3 instead of 2 cover about half as much again.
    auto plainInk = inkOf (plain), boldInk = inkOf (bold);
    // Integer bounds: with 1000 plain pixels, the bold count must be above 1250 and below 1750.
    EXPECT_GT (boldInk, plainInk * 5 / 4);
    EXPECT_LT (boldInk, plainInk * 7 / 4);

    // Partly covered pixels are compared at full alpha, so anti-aliased edges still count as white
    // if their colour is white within a tolerance of 2.
    auto nonWhite = RenderHelper::countPixels (plain, [] (juce::Colour c)
                                               { return c.getAlpha() > 0 && ! RenderHelper::coloursMatch (c.withAlpha ((juce::uint8) 255), juce::Colours::white, 2); });
    EXPECT_EQ (nonWhite, 0);
}

INSTANTIATE_TEST_SUITE_P (Icons, Icon, ::testing::ValuesIn (iconCases()), [] (const ::testing::TestParamInfo<IconCase>& param)
                          { return std::string (param.param.name); });

TEST (IconResources, OpenShapesAreNotFilled)
{
    // Points enclosed by a drawn outline but away from every stroke stay empty.
    struct Case
    {
        Resource resource;
        juce::Point<float> inside;
    };

    // Each point lies inside an outline but away from its strokes. For example, (12, 15) on the
    // triangle wave sits between its legs, below the apex at (12, 6).
    for (auto [resource, inside] : { Case { Zelto::Resources::waveformIcon (0), { 12, 15 } },
                                     Case { Zelto::Resources::filterShapeIcon (1), { 12, 10.5f } },
                                     Case { Zelto::Resources::waveformIcon (3), { 18, 15 } } })
    {
        auto image = renderIcon (Zelto::Resources::toText (resource), {});
        auto at = inside * (float) pixelsPerUnit;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, (int) at.x, (int) at.y, juce::Colours::transparentBlack, 0));
    }
}

TEST (IconResources, IndexOutOfRangeGivesNoResource)
{
    // One index below each table and one index past its end: the waveforms run from 0 to 5 and the
    // filter shapes from 0 to 2, as the cases use them.
    for (auto resource : { Zelto::Resources::waveformIcon (-1), Zelto::Resources::waveformIcon (6), Zelto::Resources::filterShapeIcon (3) })
    {
        EXPECT_EQ (resource.data, nullptr);
        EXPECT_TRUE (Zelto::Resources::toText (resource).isEmpty());
        EXPECT_EQ (Zelto::Resources::parseSvg (Zelto::Resources::toText (resource)), nullptr);
    }
}

TEST (IconResources, StripForLooking)
{
    // All nine icons, plain above and bold below, on the Classic background.
    const int size = 48, gap = 12;
    // With 48-pixel cells and 12-pixel gaps, the strip is 9 * 60 + 12 = 552 pixels wide and 2 * 60
    // + 12 = 132 high.
    juce::Image strip (juce::Image::ARGB, 9 * (size + gap) + gap, 2 * (size + gap) + gap, true);
    juce::Graphics g (strip);
    g.fillAll (juce::Colour (0xFF097AC0));

    int column = 0;

    for (const auto& icon : iconCases())
    {
        auto text = Zelto::Resources::toText (icon.resource);
        int row = 0;

        // Row 0 takes the plain text and row 1 the bold text.
        for (const auto& variant : { text, Zelto::Resources::withBoldStrokes (text) })
        {
            auto drawable = Zelto::Resources::parseSvg (variant);
            ASSERT_NE (drawable, nullptr);
            // For example, the third icon's bold variant goes in the 48-pixel box at (12 + 2 * 60,
            // 12 + 60) = (132, 72).
            drawable->drawWithin (g,
                                  juce::Rectangle<float> ((float) (gap + column * (size + gap)), (float) (gap + row * (size + gap)), (float) size, (float) size),
                                  juce::RectanglePlacement::centred,
                                  1.0f);
            ++row;
        }

        ++column;
    }

    RenderHelper::saveIfRequested (strip, "icons-plain-and-bold");
}
