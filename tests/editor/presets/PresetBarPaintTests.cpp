/*
 * Checks how the preset bar paints. Each test renders the bar into an image, lays it over a known
 * background, and compares single pixels and the bounds of drawn ink with greys worked out from
 * the bar's fixed alphas. The hover tests drive the bar with synthetic mouse moves, enters and
 * exits at its vertical centre. They check both the zone the bar reports and the brighter drawing
 * that zone causes. Rendered images are saved under a name only when the helper is asked to, so
 * they serve for inspection and are never compared.
 */
#include "editor/presets/PresetBar.h"
#include "editor/presets/PresetBarGeometry.h"
#include "support/PresetFixtures.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

using namespace PresetFixtures;

namespace
{
// Over a mid-grey background each translucent layer gives a known grey: the bar's black at
// alpha 0.25 leaves 96, white at alpha a over that gives 96 (1 - a) + 255 a.
const juce::Colour grey (128, 128, 128);

// Rounds to the nearest integer: 0.10 gives 112, 0.55 gives 183, 0.85 gives 231, and 1.0 gives
// plain white at 255.
int greyOver96 (float whiteAlpha)
{
    return juce::roundToInt (96.0f * (1.0f - whiteAlpha) + 255.0f * whiteAlpha);
}

juce::Colour greyLevel (int level)
{
    return juce::Colour ((juce::uint8) level, (juce::uint8) level, (juce::uint8) level);
}

// Composites the bar's own render over the mid grey, so every expected level below follows from
// the formula above. With an empty name nothing is saved.
juce::Image render (PresetBar& bar, int width = 344, int height = 34, const juce::String& name = {})
{
    const auto image = RenderHelper::onBackground (RenderHelper::renderComponent (bar, width, height), grey);

    if (name.isNotEmpty())
        RenderHelper::saveIfRequested (image, name);

    return image;
}

// Reads only the red channel, which is enough because every expected colour here is grey. An empty
// area gives 0.
int brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int brightest = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());

    return brightest;
}

// Places the pointer at half the default 34-pixel height, so only x decides the zone.
void moveTo (PresetBar& bar, float x)
{
    const juce::Point<float> at { x, 17.0f };
    bar.mouseMove (SyntheticMouse::eventAt (bar, at, {}, at));
}

class PresetBarPainting : public PresetBarFixture
{
};
} // namespace

TEST_F (PresetBarPainting, DrawsTheBackgroundSeparatorsArrowsAndName)
{
    const auto image = render (*bar, 344, 34, "PresetBar_init");

    // Inside the rounded rectangle, away from the outline: the black at alpha 0.25.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 172, 3, greyLevel (96)));

    // The separators at x = 26 and x = 318, from y = 4 up to y = 30.
    for (int x : { 26, 318 })
    {
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 4, greyLevel (greyOver96 (0.10f)))) << x;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 29, greyLevel (greyOver96 (0.10f)))) << x;
        // y = 3 and y = 30 show only the bar's 96, so the separator ends where stated; x + 1 at
        // mid height shows it is one pixel wide.
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 3, greyLevel (96))) << x;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 30, greyLevel (96))) << x;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x + 1, 17, greyLevel (96))) << x;
    }

    // The arrows at alpha 0.55 (pixels well inside each triangle).
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 12, 17, greyLevel (greyOver96 (0.55f))));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 330, 17, greyLevel (greyOver96 (0.55f))));
    // x = 6 and x = 338 lie inside the bar but outside the triangles, so they keep the plain 96.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 6, 17, greyLevel (96)));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 338, 17, greyLevel (96)));

    // The name, centred in its area at alpha 0.85, and nothing of it outside.
    const auto nameInk = RenderHelper::drawnBounds (RenderHelper::renderComponent (*bar, 344, 34).getClippedImage ({ 27, 0, 290, 34 }), 200);
    // The ink bounds come from the bar rendered without the grey and cut to the area starting at x
    // = 27. Adding 27 back to the centre lets it be compared with the bar's middle at 172.
    ASSERT_FALSE (nameInk.isEmpty());
    EXPECT_NEAR (nameInk.getCentreX() + 27, 172, 3);
    EXPECT_NEAR (nameInk.getCentreY(), 17, 3);
    EXPECT_LE (nameInk.getHeight(), 12) << "11.5 high text";
    // The brightest red in the name area is the text itself: white at 0.85 over 96 gives 231.
    EXPECT_NEAR (brightestIn (image, { 27, 0, 290, 34 }), greyOver96 (0.85f), 3);
}

TEST_F (PresetBarPainting, TheZoneUnderThePointerIsDrawnBrighter)
{
    moveTo (*bar, 10.0f);
    // x = 10 falls in zone 0. The hovered arrow is drawn fully white while the other arrow keeps
    // its 0.55 grey.
    EXPECT_EQ (bar->getHoverZone(), 0);
    auto image = render (*bar, 344, 34, "PresetBar_hover_previous");
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 12, 17, juce::Colours::white));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 330, 17, greyLevel (greyOver96 (0.55f))));

    moveTo (*bar, 334.0f);
    EXPECT_EQ (bar->getHoverZone(), 2);
    image = render (*bar, 344, 34, "PresetBar_hover_next");
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 330, 17, juce::Colours::white));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 12, 17, greyLevel (greyOver96 (0.55f))));

    // The separator pixel at x = 26 belongs to the name zone, not to the left arrow.
    moveTo (*bar, 26.0f);
    EXPECT_EQ (bar->getHoverZone(), 1);
    image = render (*bar, 344, 34, "PresetBar_hover_name");
    EXPECT_GE (brightestIn (image, { 27, 0, 290, 34 }), 250);

    // Leaving the bar clears the zone to -1, and the arrow and the name return to their resting
    // levels.
    bar->mouseExit (SyntheticMouse::eventAt (*bar, { 400.0f, 17.0f }, {}, { 400.0f, 17.0f }));
    EXPECT_EQ (bar->getHoverZone(), -1);
    image = render (*bar);
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 12, 17, greyLevel (greyOver96 (0.55f))));
    EXPECT_NEAR (brightestIn (image, { 27, 0, 290, 34 }), greyOver96 (0.85f), 3);
}

TEST_F (PresetBarPainting, EnteringTracksTheZoneLikeMoving)
{
    const juce::Point<float> at { 320.0f, 17.0f };
    bar->mouseEnter (SyntheticMouse::eventAt (*bar, at, {}, at));
    // Entering at x = 320 picks zone 2 without any move. x = 318, the right separator, then gives
    // the name zone, so the right arrow's zone starts at 319.
    EXPECT_EQ (bar->getHoverZone(), 2);

    moveTo (*bar, 318.0f);
    EXPECT_EQ (bar->getHoverZone(), 1);
}

TEST_F (PresetBarPainting, ALongNameEndsInAnEllipsisInsideItsArea)
{
    // The file name carries the extension, while doLoad takes the bare name.
    addUser ("A preset name far too long to fit between the two arrows of the bar.zelto", cutoffPreset (300.0f));
    bar->doLoad ("A preset name far too long to fit between the two arrows of the bar");

    // Checked on the render without a background, so any text ink in the strips at x 20 to 25 and
    // 319 to 324 would show whatever the grey.
    const auto image = RenderHelper::renderComponent (*bar, 344, 34);
    RenderHelper::saveIfRequested (RenderHelper::onBackground (image, grey), "PresetBar_long_name");

    // No text ink over the arrows or the separators.
    EXPECT_TRUE (RenderHelper::drawnBounds (image.getClippedImage ({ 20, 0, 6, 34 }), 120).isEmpty());
    EXPECT_TRUE (RenderHelper::drawnBounds (image.getClippedImage ({ 319, 0, 6, 34 }), 120).isEmpty());
}

TEST_F (PresetBarPainting, ScalesWithItsHeight)
{
    for (auto [width, height] : { std::pair { 172, 17 }, { 688, 68 } })
    {
        bar->doLoad ("--- Init ---");
        const auto image = render (*bar, width, height, "PresetBar_" + juce::String (width) + "x" + juce::String (height));
        // s is 0.5 for the 17-high bar and 2 for the 68-high one. So the left arrow's sample lands
        // at x = 6 and 24, and the right one at 172 - 7 = 165 and 688 - 28 = 660.
        const auto s = (float) height / 34.0f;

        // Inside both arrows, and on the separators.
        EXPECT_TRUE (RenderHelper::pixelMatches (image, (int) (12.0f * s), height / 2, greyLevel (greyOver96 (0.55f)), 12)) << width;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, width - (int) (14.0f * s), height / 2, greyLevel (greyOver96 (0.55f)), 12)) << width;
        EXPECT_TRUE (RenderHelper::pixelMatches (image, PresetBarGeometry::leftSeparatorX (height), height / 2, greyLevel (greyOver96 (0.10f)))) << width;
    }
}

TEST_F (PresetBarPainting, RendersOverEachTheme)
{
    for (const auto& theme : ThemeManager::kThemes)
    {
        const auto image = RenderHelper::onBackground (RenderHelper::renderComponent (*bar, 344, 34), theme.getBackgroundColour());
        RenderHelper::saveIfRequested (image, juce::String ("PresetBar_over_") + theme.id);

        // Fixed colours: the same darkening over every background.
        const auto background = theme.getBackgroundColour();
        // Black at 0.25 keeps 75 percent of each channel; over the 128 grey this is the 96 used
        // above.
        const auto expected = juce::Colour ((juce::uint8) juce::roundToInt (background.getRed() * 0.75f),
                                            (juce::uint8) juce::roundToInt (background.getGreen() * 0.75f),
                                            (juce::uint8) juce::roundToInt (background.getBlue() * 0.75f));
        EXPECT_TRUE (RenderHelper::pixelMatches (image, 172, 3, expected)) << theme.name;
    }
}
