#pragma once

#include "hosting/XlibForHosting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include <unistd.h>

// A component shown in a desktop window of its own, for what needs the real pointer (hover). Needs
// an X display (run under xvfb-run); without one, isAvailable() is false and nothing is shown.
//
// The test processes may share one display and so one pointer: each shows its window in a place
// of its own, and each wait puts the pointer back where it wants it until its condition holds.
namespace OnScreen
{
inline bool isAvailable()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// A place for a small window that other processes are unlikely to use, within a 640 x 480 screen.
inline juce::Rectangle<int> placeOfThisProcess (int width, int height)
{
    const auto slot = (int) (::getpid() % 108);
    return { 20 + (slot % 12) * 50, 20 + (slot / 12) * 50, width, height };
}

// A point outside every window placed by placeOfThisProcess.
inline juce::Point<int> awayFromEveryWindow() { return { 5, 5 }; }

// Runs the message loop until the condition holds or the generous deadline passes.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

// Moves the system pointer to a point on the screen, again and again, while the message loop runs,
// until the condition holds.
inline bool keepPointerAt (juce::Point<int> screenPosition, const std::function<bool()>& condition)
{
    return waitUntil ([&]
                      {
                          juce::Desktop::setMousePosition (screenPosition);
                          juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
                          return condition(); });
}

// Shows the component in a window without decorations at the given screen bounds for its lifetime.
class Window
{
public:
    Window (juce::Component& componentToShow, juce::Rectangle<int> screenBounds)
        : component (componentToShow)
    {
        // Without a window manager some atoms are missing, and the default handler would end
        // the process at the first such error.
        ignoreXErrors();

        component.setBounds (screenBounds);
        component.addToDesktop (0);
        component.setVisible (true);
        shown = waitUntil ([this]
                           { return component.isShowing() && component.getPeer() != nullptr; });
    }

    ~Window() { component.removeFromDesktop(); }

    bool isShown() const noexcept { return shown; }

private:
    juce::Component& component;
    bool shown = false;

    JUCE_DECLARE_NON_COPYABLE (Window)
};
} // namespace OnScreen
