/*
 * Renders the interpreted plugin view into a 640 × 740 image under each theme and checks its
 * pixels: the window's vertical gradient, the shaded header and panels with rounded top corners,
 * and white Lato captions. The fixture sets the theme before rendering and takes its expected
 * colours from the PluginViewTable theme stops rather than from the theme manager, so a wrong
 * theme colour shows up as a pixel mismatch. Caption checks pull the text's ink out of the render
 * by coverage and compare its bounds and mask against the same text drawn alone. A last test
 * repeats the shading checks under a decimal-comma locale.
 */
#include "PluginViewTable.h"
#include "editor/jive/Jive.h"
#include "editor/view/PluginView.h"
#include "support/DecimalCommaLocale.h"
#include "support/RenderHelper.h"
#include "ui/ThemeManager.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

namespace
{
using RenderHelper::pixelMatches;

// Builds a fresh interpreter and view on every call. If interpretation fails it returns a default
// image, which is invalid, so the callers' isValid assertions catch it; the name is passed through
// to RenderHelper.
juce::Image renderView (const juce::String& name)
{
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (createPluginView());

    if (view == nullptr)
        return {};

    return RenderHelper::renderComponent (*view->getComponent(), 640, 740, name);
}

// "#RRGGBB"
juce::Colour colourOf (const char* text)
{
    // Skips the leading '#' and ORs in full alpha, so "#000010" becomes 0xFF000010.
    return juce::Colour ((juce::uint32) (0xFF000000 | (juce::uint32) juce::String (text + 1).getHexValue32()));
}

// The window's background at a canvas row: from the top colour at the top edge to the theme's
// base colour at the bottom edge.
juce::Colour gradientAt (int y, juce::Colour top, juce::Colour base)
{
    // Samples at the pixel centre, so y = 0 takes 0.5 / 740 of the way to the base and y = 739
    // takes 739.5 / 740, within tolerance of the base itself.
    return top.interpolatedWith (base, ((float) y + 0.5f) / 740.0f);
}

juce::Colour shaded (juce::Colour background)
{
    // Twenty percent black laid over the background, matching the rgba shadow the header and
    // panels carry.
    return background.overlaidWith (juce::Colours::black.withAlpha (0.2f));
}

// Pixels of white text over a plain background, found by how far they moved toward white on
// the channel where the background is darkest.
juce::Image inkOf (const juce::Image& render, juce::Rectangle<int> box)
{
    // The image starts transparent, and each pixel's alpha becomes the estimated text coverage.
    juce::Image ink (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);

    for (int y = 0; y < box.getHeight(); ++y)
    {
        // The box's right edge is clear of the text in the captions looked at here.
        const auto background = render.getPixelAt (box.getRight() - 1, box.getY() + y);
        const auto channel = [] (juce::Colour c, int i)
        { return i == 0 ? c.getRed() : i == 1 ? c.getGreen()
                                              : c.getBlue(); };

        // Starts at red; on a tie the earlier channel is kept.
        int darkest = 0;
        for (int i = 1; i < 3; ++i)
            if (channel (background, i) < channel (background, darkest))
                darkest = i;

        for (int x = 0; x < box.getWidth(); ++x)
        {
            const auto pixel = render.getPixelAt (box.getX() + x, box.getY() + y);
            // Coverage is how far the pixel rose from the background toward 255. For example, a
            // background channel of 55 and a pixel of 155 give 100 / 200 = 0.5. The jmax keeps the
            // divisor at least 1 when the background channel is already 255, and jlimit clamps
            // pixels darker than the background to 0.
            const float coverage = (float) (channel (pixel, darkest) - channel (background, darkest))
                                   / (float) juce::jmax (1, 255 - channel (background, darkest));
            ink.setPixelAt (x, y, juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, coverage)));
        }
    }

    return ink;
}

// Reference text: white on a transparent image the size of the caption's box, with the same
// justification and no ellipsis.
juce::Image textAlone (const juce::String& text, const juce::Font& font, juce::Justification justification, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, 0, 0, width, height, justification, false);
    return image;
}

// Counts pixels where exactly one image has alpha above 127. It reads b with a's dimensions, so
// both images must be the same size, as the box-sized images passed here are.
int inkPixelsThatDiffer (const juce::Image& a, const juce::Image& b)
{
    int differ = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if ((a.getPixelAt (x, y).getAlpha() > 127) != (b.getPixelAt (x, y).getAlpha() > 127))
                ++differ;

    return differ;
}

// The parameter is the theme index, used both for ThemeManager and for
// PluginViewTable::themeStops.
class ViewRender : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The view is built after the theme is set, because the theme decides the gradient stops
        // the view carries.
        ThemeManager::getInstance().setTheme (GetParam());
        base = colourOf (PluginViewTable::themeStops[GetParam()].base);
        top = colourOf (PluginViewTable::themeStops[GetParam()].top);
        image = renderView (juce::String ("plugin-view-") + ThemeManager::kThemes[GetParam()].id);
        ASSERT_TRUE (image.isValid());
    }

    // Resets to theme 0 so that later tests do not inherit this one's theme.
    void TearDown() override { ThemeManager::getInstance().setTheme (0); }

    void expectCaptionInLato (const juce::String& text, juce::Rectangle<int> box, const juce::Typeface::Ptr& face, float size, juce::Justification justification)
    {
        SCOPED_TRACE (text);
        // withPointHeight makes the reference font's size a point size, like the caption's.
        auto expected = textAlone (text, Zelto::Typography::makeFont (face, size).withPointHeight (size), justification, box.getWidth(), box.getHeight());
        auto actual = inkOf (image, box);
        // Saves the extracted ink on black for inspection when RenderHelper is asked to save
        // images.
        RenderHelper::saveIfRequested (RenderHelper::onBackground (actual, juce::Colours::black), "plugin-view-ink-" + text);

        auto expectedBounds = RenderHelper::drawnBounds (expected, 127);
        auto actualBounds = RenderHelper::drawnBounds (actual, 127);
        ASSERT_FALSE (expectedBounds.isEmpty());
        // Each edge of the drawn ink must lie within one pixel of the reference text's edge.
        EXPECT_LE (std::abs (actualBounds.getX() - expectedBounds.getX()), 1) << actualBounds.toString() << " vs " << expectedBounds.toString();
        EXPECT_LE (std::abs (actualBounds.getRight() - expectedBounds.getRight()), 1) << actualBounds.toString() << " vs " << expectedBounds.toString();
        EXPECT_LE (std::abs (actualBounds.getY() - expectedBounds.getY()), 1) << actualBounds.toString() << " vs " << expectedBounds.toString();
        EXPECT_LE (std::abs (actualBounds.getBottom() - expectedBounds.getBottom()), 1) << actualBounds.toString() << " vs " << expectedBounds.toString();

        const auto inkPixels = RenderHelper::countPixels (expected, [] (juce::Colour c)
                                                          { return c.getAlpha() > 127; });
        // At most one in twenty ink pixels may disagree: 400 reference ink pixels allow 20.
        EXPECT_LE (inkPixelsThatDiffer (expected, actual), inkPixels / 20);

        // Opaque white where a stroke covers whole pixels.
        const auto brightest = RenderHelper::countPixels (image.getClippedImage (box), [] (juce::Colour c)
                                                          { return c.getRed() >= 250 && c.getGreen() >= 250 && c.getBlue() >= 250; });
        // inkOf would also read tinted text as coverage, so this checks that at least one pixel is
        // nearly pure white.
        EXPECT_GT (brightest, 0);
    }

    juce::Colour base, top;
    juce::Image image;
};

// Names each instantiation after its theme rather than after the index.
std::string themeName (const ::testing::TestParamInfo<int>& info)
{
    return ThemeManager::kThemes[info.param].name;
}
} // namespace

TEST_P (ViewRender, BackgroundIsAVerticalGradientFromTheTopColourToTheBase)
{
    // A strip at the left edge where nothing lies on the window's background.
    for (int y : { 51, 120, 250, 389, 395, 500, 650, 739 })
        EXPECT_TRUE (pixelMatches (image, 5, y, gradientAt (y, top, base), 2));

    // The bottom row at both edges reaches the base colour, so the gradient ends at stop 1.0.
    EXPECT_TRUE (pixelMatches (image, 5, 739, base, 2));
    EXPECT_TRUE (pixelMatches (image, 639, 739, base, 2));
}

TEST_P (ViewRender, HeaderAndPanelsAreShadedPanelsWithRoundedTopCorners)
{
    // The header band: square corners, shaded across the whole width.
    for (auto [x, y] : { std::pair { 0, 0 }, { 639, 0 }, { 300, 49 } })
        EXPECT_TRUE (pixelMatches (image, x, y, shaded (gradientAt (y, top, base)), 2)) << x << ", " << y;

    // Inside and outside the LFO panel (canvas 20, 408, 280 × 356).
    EXPECT_TRUE (pixelMatches (image, 25, 600, shaded (gradientAt (600, top, base)), 2));
    // The LFO panel ends at x 300 and the follower panel starts at 322, so x 302 shows the bare
    // gradient.
    EXPECT_TRUE (pixelMatches (image, 302, 600, gradientAt (600, top, base), 2)) << "between the panels";
    EXPECT_TRUE (pixelMatches (image, 330, 600, shaded (gradientAt (600, top, base)), 2)) << "the follower panel";

    // Its top-left corner is rounded with radius 8; its straight edges are not.
    EXPECT_TRUE (pixelMatches (image, 20, 408, gradientAt (408, top, base), 2)) << "the corner itself stays clear";
    // The wider tolerance allows anti-aliasing where the arc passes near this pixel.
    EXPECT_TRUE (pixelMatches (image, 21, 409, gradientAt (409, top, base), 6)) << "outside the arc";
    EXPECT_TRUE (pixelMatches (image, 24, 412, shaded (gradientAt (412, top, base)), 2)) << "inside the arc";
    EXPECT_TRUE (pixelMatches (image, 28, 408, shaded (gradientAt (408, top, base)), 2)) << "top edge past the arc";
    EXPECT_TRUE (pixelMatches (image, 20, 416, shaded (gradientAt (416, top, base)), 2)) << "left edge past the arc";

    // The panels reach below the window, so their lower corners are cut off, not rounded.
    EXPECT_TRUE (pixelMatches (image, 20, 739, shaded (gradientAt (739, top, base)), 2));
    // Both bottom corners are still shaded at the last row, which rules out rounding there.
    EXPECT_TRUE (pixelMatches (image, 299, 739, shaded (gradientAt (739, top, base)), 2));
}

TEST_P (ViewRender, CaptionsAreWhiteLato)
{
    // These boxes are the canvas rectangles of table rows 17, 39 and 27.
    expectCaptionInLato ("RESONANCE", { 350, 270, 240, 20 }, Zelto::Typography::latoRegular(), 10.0f, juce::Justification::centred);
    expectCaptionInLato ("OPTO FOLLOWER", { 330, 416, 194, 24 }, Zelto::Typography::latoBold(), 14.0f, juce::Justification::centredLeft);
    expectCaptionInLato ("LFO", { 20, 416, 280, 24 }, Zelto::Typography::latoBold(), 14.0f, juce::Justification::centred);
}

// One run per theme index 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P (PluginView, ViewRender, ::testing::Values (0, 1, 2), themeName);

TEST (PluginViewRenderUnderDecimalCommaLocale, PanelsAreStillShaded)
{
    ScopedDecimalCommaLocale locale;

    // Without such a locale the test would prove nothing, so it is skipped rather than passed.
    if (! locale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma (scripts/install-deps.sh installs the locale sources)";

    auto image = renderView ("plugin-view-decimal-comma-locale");
    ASSERT_TRUE (image.isValid());

    // No theme is set here, so the expected colours are theme 0's.
    const auto base = colourOf (PluginViewTable::themeStops[0].base);
    const auto top = colourOf (PluginViewTable::themeStops[0].top);

    EXPECT_TRUE (pixelMatches (image, 300, 25, shaded (gradientAt (25, top, base)), 2)) << "header";
    EXPECT_TRUE (pixelMatches (image, 25, 600, shaded (gradientAt (600, top, base)), 2)) << "LFO panel";
    EXPECT_TRUE (pixelMatches (image, 330, 600, shaded (gradientAt (600, top, base)), 2)) << "follower panel";
}
