#pragma once

#include <juce_graphics/juce_graphics.h>

// What a click in the editor's view does to the about panel. Positions are whole design units
// of the 640 x 740 canvas.
namespace AboutPanelClicks
{
enum class Action
{
    none,
    show,
    hide,
    toggle
};

// The settings button, the oversampling switch and the header band of the view.
inline const juce::Rectangle<int> settingsButton { 8, 8, 34, 34 };
inline const juce::Rectangle<int> oversamplingSwitch { 547, 8, 84, 34 };
inline const juce::Rectangle<int> header { 0, 0, 640, 50 };

Action actionFor (bool rightButton, bool panelShown, juce::Point<int> position) noexcept;
} // namespace AboutPanelClicks
