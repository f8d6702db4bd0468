#include "editor/about/AboutBox.h"
#include "editor/about/AboutBoxLayout.h"
#include "support/RenderHelper.h"
#include "support/TemporaryHome.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

namespace
{
// The current theme's background with its brightness times 0.25: hue and saturation stay, so
// every channel is a quarter of the theme's.
juce::Colour panelBackground (const ThemeManager::Theme& theme)
{
    return juce::Colour ((juce::uint8) juce::roundToInt (theme.background[0] * 0.25f),
                         (juce::uint8) juce::roundToInt (theme.background[1] * 0.25f),
                         (juce::uint8) juce::roundToInt (theme.background[2] * 0.25f));
}

juce::Colour over (juce::Colour background, juce::Colour top)
{
    return background.overlaidWith (top);
}

int brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int brightest = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            brightest = juce::jmax (brightest, juce::jmin ((int) pixel.getRed(), (int) pixel.getGreen(), (int) pixel.getBlue()));
        }

    return brightest;
}

class AboutBoxInEachTheme : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P (AboutBoxInEachTheme, DrawsItsBackgroundOutlineTextsAndMarkedButton)
{
    using AboutBoxLayout::Line;
    TemporaryHome home;

    const auto index = GetParam();
    ThemeManager::getInstance().setTheme (index);
    const auto& theme = ThemeManager::kThemes[index];

    AboutBox box;
    box.setVisible (true);
    const auto image = RenderHelper::renderComponent (box, 630, 730, juce::String ("AboutBox_") + theme.id);
    const auto background = panelBackground (theme);

    // The fill, away from every line and button, and the outline.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 40, 200, background));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 315, 0, over (background, juce::Colours::white.withAlpha (0.2f)), 4));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 0, 365, over (background, juce::Colours::white.withAlpha (0.2f)), 4));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corners";

    // Every line has white ink inside its rectangle; the caption is dimmer.
    for (auto line : { Line::title, Line::maker, Line::version, Line::makeDate })
        EXPECT_GE (brightestIn (image, AboutBoxLayout::lineBounds (630, 730, line)), 245) << (int) line;

    const auto caption = brightestIn (image, AboutBoxLayout::lineBounds (630, 730, Line::caption));
    EXPECT_GT (caption, 120);
    EXPECT_LT (caption, 215);

    // Nothing is drawn between the make-date line and the caption, inside the outline.
    EXPECT_LE (brightestIn (image, { 2, 445, 626, 200 }), juce::jmin (background.getRed(), background.getGreen(), background.getBlue()) + 2);

    // The current theme's button shows its on colour, the others their off colour (the
    // framework's look-and-feel draws an unfocused button's colour with 0.9 of its saturation).
    for (int j = 0; j < 3; ++j)
    {
        const auto bounds = AboutBoxLayout::themeButtonBounds (630, 730, j);
        const auto bg = ThemeManager::kThemes[j].getBackgroundColour();
        const auto expected = (j == index ? bg.brighter (0.1f) : bg.darker (0.4f)).withMultipliedSaturation (0.9f);
        EXPECT_TRUE (RenderHelper::pixelMatches (image, bounds.getX() + 6, bounds.getY() + 3, expected, 6)) << j;
    }
}

INSTANTIATE_TEST_SUITE_P (Themes, AboutBoxInEachTheme, ::testing::Values (0, 1, 2), [] (const ::testing::TestParamInfo<int>& param)
                          { return std::string (ThemeManager::kThemes[param.param].id); });

TEST (AboutBoxPainting, RendersAtTheSmallestSize)
{
    TemporaryHome home;
    AboutBox box;
    box.setVisible (true);
    const auto image = RenderHelper::renderComponent (box, 310, 360, "AboutBox_310x360");

    EXPECT_TRUE (RenderHelper::pixelMatches (image, 20, 100, panelBackground (ThemeManager::getInstance().getCurrentTheme())));
    EXPECT_GE (brightestIn (image, AboutBoxLayout::lineBounds (310, 360, AboutBoxLayout::Line::title)), 245);
}
