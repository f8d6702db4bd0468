/*
 * Tests the about panel: where it places its logo, three theme buttons and five text lines at two
 * sizes, the buttons' names and colours, how showing it marks the current theme, and what clicks
 * on a button, the logo or the bare panel do. The helpers find the buttons and the logo among the
 * box's direct children, and the tests take the j-th button to be the button for theme j. The
 * fixture counts callbacks from the theme manager singleton and reads the saved settings file back
 * as XML to see what a click stored.
 */
#include "editor/about/AboutBox.h"
#include "editor/about/AboutBoxLayout.h"
#include "editor/about/AboutTexts.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "support/TemporaryHome.h"
#include "ui/SettingsManager.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include <regex>

// The theme manager is a module-wide singleton; these tests start from whatever theme is
// current and choose the others relative to it.

namespace
{
// Keeps every direct child that is a TextButton, in child order, so index j matches
// ThemeManager::kThemes[j] as the tests expect.
std::vector<juce::TextButton*> themeButtons (AboutBox& box)
{
    std::vector<juce::TextButton*> buttons;

    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);

    return buttons;
}

// Returns the first direct child that is a UiLogoComponent, or nullptr; callers assert it is
// non-null before use.
UiLogoComponent* logoOf (AboutBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* logo = dynamic_cast<UiLogoComponent*> (child))
            return logo;

    return nullptr;
}

// One expected layout: the three buttons share y, width and height and differ only in x, and every
// text line spans x 0 to the full width.
struct LayoutCase
{
    int width, height;
    juce::Rectangle<int> logo;
    int buttonX[3], buttonY, buttonWidth, buttonHeight;
    int titleY, titleHeight, makerY, makerHeight, versionY, versionHeight, makeDateY, makeDateHeight, captionY, captionHeight;
};

// Names a case in test output by its size, as "630x730".
void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class AboutBoxGeometry : public ::testing::TestWithParam<LayoutCase>
{
};
} // namespace

TEST_P (AboutBoxGeometry, PlacesTheLogoButtonsAndTextLines)
{
    using AboutBoxLayout::Line;
    const auto& c = GetParam();

    AboutBox box;
    // The box sits at (5, 5), yet the expected bounds have no offset: children are placed in the
    // box's own coordinates.
    box.setBounds (5, 5, c.width, c.height);

    auto* logo = logoOf (box);
    ASSERT_NE (logo, nullptr);
    EXPECT_EQ (logo->getBounds(), c.logo);
    EXPECT_TRUE (logo->isVisible());

    const auto buttons = themeButtons (box);
    ASSERT_EQ (buttons.size(), 3u);

    for (size_t j = 0; j < 3; ++j)
    {
        EXPECT_EQ (buttons[j]->getBounds(), juce::Rectangle<int> (c.buttonX[j], c.buttonY, c.buttonWidth, c.buttonHeight)) << j;
        EXPECT_TRUE (buttons[j]->isVisible()) << j;
    }

    // lineBounds depends only on width and height, so it is checked without asking the box.
    EXPECT_EQ (AboutBoxLayout::lineBounds (c.width, c.height, Line::title), juce::Rectangle<int> (0, c.titleY, c.width, c.titleHeight));
    EXPECT_EQ (AboutBoxLayout::lineBounds (c.width, c.height, Line::maker), juce::Rectangle<int> (0, c.makerY, c.width, c.makerHeight));
    EXPECT_EQ (AboutBoxLayout::lineBounds (c.width, c.height, Line::version), juce::Rectangle<int> (0, c.versionY, c.width, c.versionHeight));
    EXPECT_EQ (AboutBoxLayout::lineBounds (c.width, c.height, Line::makeDate), juce::Rectangle<int> (0, c.makeDateY, c.width, c.makeDateHeight));
    EXPECT_EQ (AboutBoxLayout::lineBounds (c.width, c.height, Line::caption), juce::Rectangle<int> (0, c.captionY, c.width, c.captionHeight));

    // Each font height is its size at a 740-high panel scaled by height / 740: at 730 the title is
    // 30 × 730 / 740, about 29.6.
    const auto s = (float) c.height / 740.0f;
    EXPECT_FLOAT_EQ (AboutBoxLayout::fontHeight (c.height, Line::title), 30.0f * s);
    EXPECT_FLOAT_EQ (AboutBoxLayout::fontHeight (c.height, Line::maker), 16.0f * s);
    EXPECT_FLOAT_EQ (AboutBoxLayout::fontHeight (c.height, Line::version), 13.0f * s);
    EXPECT_FLOAT_EQ (AboutBoxLayout::fontHeight (c.height, Line::makeDate), 13.0f * s);
    EXPECT_FLOAT_EQ (AboutBoxLayout::fontHeight (c.height, Line::caption), 11.0f * s);
}

// In the default case the 192-wide buttons start at 20, 219 and 418, 7 pixels apart, and the last
// ends at 610, 20 from the right edge.
INSTANTIATE_TEST_SUITE_P (
    Sizes,
    AboutBoxGeometry,
    ::testing::Values (
        // The editor's default size (a 640 x 740 window less a 5-pixel border): s = 730 / 740.
        LayoutCase { 630, 730, { 210, 19, 209, 98 }, { 20, 219, 418 }, 683, 192, 29, 306, 35, 359, 21, 402, 17, 423, 17, 659, 15 },
        // The smallest size, s = 360 / 740: the logo is 48 high and (int) (48 x 2885 / 1352) = 102 wide.
        LayoutCase { 310, 360, { 104, 9, 102, 48 }, { 9, 107, 205 }, 337, 95, 14, 151, 17, 177, 10, 198, 8, 208, 8, 325, 7 }),
    [] (const ::testing::TestParamInfo<LayoutCase>& param)
    { return std::to_string (param.param.width) + "x" + std::to_string (param.param.height); });

TEST (AboutBox, StartsHiddenWithOneButtonPerThemeInItsOwnColours)
{
    AboutBox box;
    EXPECT_FALSE (box.isVisible());

    const auto buttons = themeButtons (box);
    ASSERT_EQ (buttons.size(), 3u);

    // In the order of kThemes, indices 0 to 2.
    const char* names[] = { "Classic", "Charcoal", "Funk" };

    for (size_t j = 0; j < 3; ++j)
    {
        const auto& theme = ThemeManager::kThemes[j];
        auto* button = buttons[j];
        SCOPED_TRACE (names[j]);

        EXPECT_EQ (button->getButtonText(), names[j]);
        // A click does not toggle a button; its toggle state follows the current theme when the
        // panel is shown, as the next test checks.
        EXPECT_FALSE (button->getClickingTogglesState());
        EXPECT_FALSE (button->getToggleState());

        // Darker by 0.4: each channel times 1 / 1.4, truncated; brighter by 0.1: 255 less
        // (255 - channel) times 1 / 1.1, truncated.
        const auto darker = [] (juce::uint8 c)
        { return (juce::uint8) ((float) c * (1.0f / 1.4f)); };
        // For a channel of 100: darker gives 100 / 1.4 = 71.4, so 71; brighter gives 255 − 155 /
        // 1.1 = 114.1, so 114.
        const auto brighter = [] (juce::uint8 c)
        { return (juce::uint8) (255.0f - (1.0f / 1.1f) * (float) (255 - c)); };

        const auto& bg = theme.background;
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (darker (bg[0]), darker (bg[1]), darker (bg[2])));
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (brighter (bg[0]), brighter (bg[1]), brighter (bg[2])));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colours::white.withAlpha (0.75f));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colours::white);
    }
}

TEST (AboutBox, ShowingItMarksTheCurrentThemeOnly)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();
    AboutBox box;
    const auto buttons = themeButtons (box);

    // Each round moves the theme on by one, so in three rounds each theme is current once.
    for (int round = 0; round < 3; ++round)
    {
        const auto current = themes.getCurrentIndex();
        // The marks are set on showing, from the theme current at that moment.
        box.setVisible (true);

        for (int j = 0; j < 3; ++j)
            EXPECT_EQ (buttons[(size_t) j]->getToggleState(), j == current) << "round " << round << ", button " << j;

        // Another editor changes the theme while this panel is hidden.
        box.setVisible (false);
        themes.setTheme ((current + 1) % 3);
        // The old theme's button keeps its mark while hidden; the next round's setVisible (true)
        // moves it.
        EXPECT_EQ (buttons[(size_t) current]->getToggleState(), true) << "nothing changes while hidden";
    }
}

namespace
{
// A fixture for clicks on a shown 630 × 730 panel, counting the theme manager's change callbacks.
class AboutBoxThemeChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        themes.addListener (this, [this]
                            { ++callbacks; });
        box.setBounds (0, 0, 630, 730);
        box.setVisible (true);
    }

    // Removes the listener, whose lambda captures this, so the singleton keeps nothing pointing at
    // a destroyed fixture.
    void TearDown() override { themes.removeListener (this); }

    void clickButton (int index)
    {
        auto* button = themeButtons (box)[(size_t) index];
        // Clicks at the button's centre, in the button's own coordinates.
        SyntheticMouse::click (*button, button->getLocalBounds().getCentre().toFloat());
    }

    // The file behind the settings singleton's properties, read directly to see what was saved.
    juce::File settingsFile() const { return SettingsManager::getInstance().getProperties()->getFile(); }

    // Returns the val of the VALUE element named themeIndex, or an empty string when the file is
    // missing, does not parse or holds no such value.
    juce::String storedThemeIndex() const
    {
        if (auto xml = juce::parseXML (settingsFile()))
            for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == "themeIndex")
                    return value->getStringAttribute ("val");

        return {};
    }

    // Declared before the box, so it is built before the box and destroyed after it.
    TemporaryHome home;
    ThemeManager& themes = ThemeManager::getInstance();
    AboutBox box;
    int callbacks = 0;
};
} // namespace

TEST_F (AboutBoxThemeChoice, AnotherThemeClosesThePanelSavesItAndCallsBackOnce)
{
    // Always a different theme: current 2 gives (2 + 1) % 3 = 0.
    const auto chosen = (themes.getCurrentIndex() + 1) % 3;

    clickButton (chosen);

    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (themes.getCurrentIndex(), chosen);
    EXPECT_EQ (callbacks, 1);
    // The saved value is the index as decimal text.
    EXPECT_EQ (storedThemeIndex(), juce::String (chosen));

    box.setVisible (true);
    EXPECT_TRUE (themeButtons (box)[(size_t) chosen]->getToggleState());
}

TEST_F (AboutBoxThemeChoice, TheCurrentThemeOnlyClosesThePanel)
{
    const auto current = themes.getCurrentIndex();
    // With the file deleted first, any write by the click would make it exist again.
    settingsFile().deleteFile();

    clickButton (current);

    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (themes.getCurrentIndex(), current);
    // The theme did not change, so the listener is not called.
    EXPECT_EQ (callbacks, 0);
    EXPECT_FALSE (settingsFile().exists()) << "nothing is written";
    EXPECT_TRUE (themeButtons (box)[(size_t) current]->getToggleState());
}

TEST_F (AboutBoxThemeChoice, AClickOnThePanelClosesItButTheLogoTakesItsOwnClicks)
{
    auto* logo = logoOf (box);
    ASSERT_NE (logo, nullptr);
    // The logo's bounds are in box coordinates, which is what getComponentAt takes.
    const auto onLogo = logo->getBounds().getCentre();

    // The framework gives a click to the deepest component under it that takes clicks.
    EXPECT_EQ (box.getComponentAt (onLogo), logo);
    SyntheticMouse::click (*logo, logo->getLocalBounds().getCentre().toFloat());
    EXPECT_TRUE (box.isVisible());

    // At this size (315, 300) lies below the logo (rows 19 to 116) and above the buttons (from row
    // 683), so it hits no child.
    EXPECT_EQ (box.getComponentAt (juce::Point<int> (315, 300)), &box);
    SyntheticMouse::click (box, { 315.0f, 300.0f });
    EXPECT_FALSE (box.isVisible());
    // Closing by a click on the panel leaves the theme as it was.
    EXPECT_EQ (callbacks, 0);
}

TEST (AboutTexts, NameTheProductMakerVersionAndBuild)
{
    EXPECT_EQ (AboutTexts::title(), "Zelto");
    EXPECT_TRUE (AboutTexts::makerLine().contains ("Quintrel"));
    // The maker line holds a four-digit year from 1900 to 2099.
    EXPECT_TRUE (std::regex_search (AboutTexts::makerLine().toStdString(), std::regex ("(19|20)[0-9][0-9]"))) << AboutTexts::makerLine();

    const auto identifier = AboutTexts::buildIdentifier().toStdString();
    // The build identifier is seven lowercase hex digits, or "unknown".
    EXPECT_TRUE (std::regex_match (identifier, std::regex ("[0-9a-f]{7}|unknown"))) << identifier;
    EXPECT_EQ (AboutTexts::versionLine(), "Version 1.0.0-rc.1 + " + AboutTexts::buildIdentifier());

    const auto date = AboutTexts::buildDateTime().toStdString();
    // The build time reads as YYYY-MM-DD HH:MM:SS, in a year from 2000.
    EXPECT_TRUE (std::regex_match (date, std::regex ("20[0-9][0-9]-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01]) ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"))) << date;
    EXPECT_EQ (AboutTexts::makeDateLine(), "Make date: " + AboutTexts::buildDateTime());
    // The year in the maker line includes the build's year, the first four characters of the build
    // time.
    EXPECT_TRUE (AboutTexts::makerLine().contains (AboutTexts::buildDateTime().substring (0, 4)));
}
