#include "editor/window/AboutPanelClicks.h"

namespace AboutPanelClicks
{
Action actionFor (bool rightButton, bool panelShown, juce::Point<int> position) noexcept
{
    if (rightButton)
    {
        if (panelShown)
            return Action::hide;

        // A right click on the oversampling switch belongs to the switch.
        if (oversamplingSwitch.contains (position))
            return Action::none;

        return position.y >= header.getY() && position.y < header.getBottom() ? Action::show : Action::none;
    }

    if (settingsButton.contains (position))
        return Action::toggle;

    return panelShown ? Action::hide : Action::none;
}
} // namespace AboutPanelClicks
