#include "editor/window/AboutPanelClicks.h"

namespace AboutPanelClicks
{
namespace
{
    // Edges included on every side: the rectangles' right and bottom are their last unit + 1.
    bool within (juce::Rectangle<int> area, juce::Point<int> p) noexcept
    {
        return p.x >= area.getX() && p.x <= area.getRight() - 1 && p.y >= area.getY() && p.y <= area.getBottom() - 1;
    }
} // namespace

Action actionFor (bool rightButton, bool panelShown, juce::Point<int> position) noexcept
{
    if (rightButton)
    {
        if (panelShown)
            return Action::hide;

        // A right click on the oversampling switch belongs to the switch.
        if (within (oversamplingSwitch, position))
            return Action::none;

        return position.y >= header.getY() && position.y <= header.getBottom() - 1 ? Action::show : Action::none;
    }

    if (within (settingsButton, position))
        return Action::toggle;

    return panelShown ? Action::hide : Action::none;
}
} // namespace AboutPanelClicks
