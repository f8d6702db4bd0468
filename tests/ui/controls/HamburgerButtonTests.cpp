#include "support/OnScreen.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"
#include "ui/controls/buttons/HamburgerButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The editor's container.
constexpr int size = 34;

// White at 0.7: 178.5 rounds to the even 178.
const juce::Colour dimmedWhite = juce::Colours::white.withAlpha ((juce::uint8) 178);

// In a 34 x 34 button the bars run from x 8.5 to 25.5 and lie at y 10.2, 16.0 and 21.8, each 2
// high: rows 11, 16, 17 and 22 and columns 9 to 24 are wholly inside a bar.
void expectBars (const juce::Image& image, juce::Colour barColour)
{
    for (int y : { 11, 16, 17, 22 })
        for (int x = 9; x <= 24; ++x)
        {
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, barColour)) << x << ", " << y;
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), barColour.getAlpha()) << x << ", " << y;
        }

    // The gaps, the margins and the half-covered ends.
    for (int y : { 0, 9, 13, 14, 15, 19, 20, 24, 33 })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, 16, y, juce::Colours::transparentBlack, 0)) << "row " << y;

    for (int x : { 0, 7, 26, 33 })
        EXPECT_TRUE (RenderHelper::pixelMatches (image, x, 16, juce::Colours::transparentBlack, 0)) << "column " << x;

    for (int x : { 8, 25 })
        EXPECT_NEAR (image.getPixelAt (x, 16).getAlpha(), barColour.getAlpha() / 2.0, 2.0) << "column " << x;
}
} // namespace

TEST (HamburgerGeometry, ThreeBarsFillTheMiddleBandWithTwoEqualGaps)
{
    using namespace HamburgerGeometry;

    const float expectedY[] = { 10.2f, 16.0f, 21.8f };

    for (int i = 0; i < 3; ++i)
    {
        const auto bar = barBounds (i, 34.0f, 34.0f);
        EXPECT_FLOAT_EQ (bar.getX(), 8.5f);
        EXPECT_FLOAT_EQ (bar.getWidth(), 17.0f);
        EXPECT_NEAR (bar.getY(), expectedY[i], 1.0e-5f);
        EXPECT_FLOAT_EQ (bar.getHeight(), 2.0f);
    }

    EXPECT_NEAR (barBounds (2, 34.0f, 34.0f).getBottom(), 23.8f, 1.0e-5f);

    // Below 15 high the gap turns negative and the bars overlap.
    EXPECT_LT (barBounds (1, 34.0f, 10.0f).getY(), barBounds (0, 34.0f, 10.0f).getBottom());

    EXPECT_EQ (barAlpha (false), 0.7f);
    EXPECT_EQ (barAlpha (true), 1.0f);
}

TEST (HamburgerButton, StartsWithoutCallbackOrTooltipAndShowsAPointingHand)
{
    HamburgerButton button;

    EXPECT_FALSE (button.onClick);
    EXPECT_TRUE (button.getTooltip().isEmpty());
    EXPECT_TRUE (button.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

class HamburgerButtonLook : public ::testing::TestWithParam<int>
{
};

TEST_P (HamburgerButtonLook, DrawsDimmedWhiteBarsWhateverTheTheme)
{
    ThemeManager::getInstance().setTheme (GetParam());

    HamburgerButton button;
    expectBars (RenderHelper::renderComponent (button, size, size), dimmedWhite);
}

namespace
{
std::string themeName (const ::testing::TestParamInfo<int>& info) { return ThemeManager::kThemes[info.param].name; }
} // namespace

INSTANTIATE_TEST_SUITE_P (InEveryTheme, HamburgerButtonLook, ::testing::Values (0, 1, 2), themeName);

TEST (HamburgerButton, CallsOnClickOncePerPressOfAnyButton)
{
    HamburgerButton button;
    button.setBounds (0, 0, size, size);

    // Without a callback a press does nothing.
    SyntheticMouse::click (button, { 17.0f, 17.0f });

    int clicks = 0;
    button.onClick = [&]
    { ++clicks; };

    SyntheticMouse::click (button, { 17.0f, 17.0f });
    EXPECT_EQ (clicks, 1);

    // At the press, not at the release; drags do nothing.
    const juce::Point<float> at { 2.0f, 30.0f };
    const juce::ModifierKeys rightWithShift { juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::shiftModifier };
    button.mouseDown (SyntheticMouse::eventAt (button, at, rightWithShift, at));
    EXPECT_EQ (clicks, 2);
    SyntheticMouse::dragTo (button, at, { 20.0f, 20.0f });
    button.mouseUp (SyntheticMouse::eventAt (button, at, {}, at));
    EXPECT_EQ (clicks, 2);

    // A double click is two presses.
    button.mouseDown (SyntheticMouse::eventAt (button, at, juce::ModifierKeys::leftButtonModifier, at, 2));
    EXPECT_EQ (clicks, 3);
}

// Hover from input delivered through the window's peer, as the window system delivers it: each
// crossing of the edge makes the window repaint the whole button, which then paints opaque bars
// while the pointer is over it and dimmed ones once it has left. Nothing reads or moves the X
// pointer (see OnScreen::snapshotWithDeliveredHover).
TEST (HamburgerButton, BrightensWhileThePointerIsOverIt)
{
    if (! OnScreen::isAvailable())
        GTEST_SKIP() << "needs an X display";

    struct PaintRecordingButton : HamburgerButton
    {
        void paint (juce::Graphics& g) override
        {
            if (juce::MessageManager::getInstance()->isThisTheMessageThread())
                windowPaints.push_back (g.getClipBounds());

            HamburgerButton::paint (g);
        }

        bool windowRepaintedWhole() const
        {
            return std::find (windowPaints.begin(), windowPaints.end(), getLocalBounds()) != windowPaints.end();
        }

        std::vector<juce::Rectangle<int>> windowPaints;
    };

    PaintRecordingButton button;
    OnScreen::Window window (button, OnScreen::placeOfThisProcess (size, size));
    ASSERT_TRUE (window.isShown());
    auto& peer = *button.getPeer();

    expectBars (OnScreen::snapshotWithDeliveredHover (button), dimmedWhite);

    // Entering makes the window paint the button anew, in the hovered look.
    button.windowPaints.clear();
    SyntheticMouse::moveThroughPeer (peer, { 17.0f, 17.0f });
    ASSERT_TRUE (OnScreen::waitUntil ([&]
                                      { return button.windowRepaintedWhole(); }));
    expectBars (OnScreen::snapshotWithDeliveredHover (button), juce::Colours::white);

    // Leaving makes it paint the button dimmed again.
    button.windowPaints.clear();
    SyntheticMouse::moveThroughPeer (peer, { size + 20.0f, size + 20.0f });
    ASSERT_TRUE (OnScreen::waitUntil ([&]
                                      { return button.windowRepaintedWhole(); }));
    expectBars (OnScreen::snapshotWithDeliveredHover (button), dimmedWhite);
}
