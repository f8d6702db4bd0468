/*
 * Checks AboutPanelClicks::actionFor against a table of clicks, each row naming the mouse button,
 * whether the panel was shown, a point, and the expected action. By the table, a right click hides
 * a shown panel wherever it lands. On a hidden panel, a right click shows it only inside header
 * rows 0 to 49, and not on the switch spanning x 547 to 630 and y 8 to 41. A left click toggles on
 * the square from 8 to 41 and otherwise hides a shown panel.
 */
#include "editor/window/AboutPanelClicks.h"

#include <gtest/gtest.h>

namespace
{
using AboutPanelClicks::Action;

// One row of the table: rightButton false means the left button, panelShown is the state before
// the click, and (x, y) is passed to actionFor as a point.
struct ClickCase
{
    const char* name;
    bool rightButton;
    bool panelShown;
    int x, y;
    Action expected;
};

// The paired rows on each side of an edge, such as 546 and 547, or 49 and 50, pin down which units
// belong to each area.
const ClickCase clickCases[] = {
    { "RightWhileShownAnywhere", true, true, 300, 600, Action::hide },
    { "RightWhileShownOnTheHeader", true, true, 300, 20, Action::hide },
    { "RightOnTheOversamplingSwitch", true, false, 600, 20, Action::none },
    { "RightOnTheSwitchsTopLeftUnit", true, false, 547, 8, Action::none },
    { "RightOnTheSwitchsBottomRightUnit", true, false, 630, 41, Action::none },
    { "RightRightOfTheSwitch", true, false, 631, 20, Action::show },
    { "RightLeftOfTheSwitch", true, false, 546, 20, Action::show },
    { "RightBelowTheSwitchInTheHeader", true, false, 600, 42, Action::show },
    { "RightOnTheHeader", true, false, 300, 45, Action::show },
    { "RightOnTheHeadersLastRow", true, false, 300, 49, Action::show },
    { "RightOnTheHeadersFirstRow", true, false, 0, 0, Action::show },
    { "RightBelowTheHeader", true, false, 300, 50, Action::none },
    { "RightInTheBody", true, false, 300, 60, Action::none },
    { "RightAboveTheView", true, false, 300, -1, Action::none },
    { "LeftOnTheSettingsButtonWhileHidden", false, false, 20, 20, Action::toggle },
    { "LeftOnTheSettingsButtonWhileShown", false, true, 20, 20, Action::toggle },
    { "LeftOnTheSettingsButtonsTopLeftUnit", false, false, 8, 8, Action::toggle },
    { "LeftOnTheSettingsButtonsBottomRightUnit", false, false, 41, 41, Action::toggle },
    { "LeftRightOfTheSettingsButtonWhileHidden", false, false, 42, 20, Action::none },
    { "LeftRightOfTheSettingsButtonWhileShown", false, true, 42, 20, Action::hide },
    { "LeftAboveTheSettingsButtonWhileShown", false, true, 20, 7, Action::hide },
    { "LeftElsewhereWhileShown", false, true, 300, 300, Action::hide },
    { "LeftElsewhereWhileHidden", false, false, 300, 300, Action::none },
    { "LeftOnTheHeaderWhileHidden", false, false, 300, 45, Action::none },
};
} // namespace

TEST (AboutPanelClicks, ActAsTheTableSays)
{
    // A plain loop, not a parameterised test, so the streamed row name is what tells a failing row
    // apart.
    for (const auto& c : clickCases)
        EXPECT_EQ (AboutPanelClicks::actionFor (c.rightButton, c.panelShown, { c.x, c.y }), c.expected) << c.name;
}
