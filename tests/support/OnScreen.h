#pragma once

#include "hosting/XlibForHosting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <thread>

#include <unistd.h>

// A component shown in a desktop window of its own, for what needs a real window (its peer, its
// paints). Needs an X display (run under xvfb-run); without one, isAvailable() is false and
// nothing is shown. Input goes through the window's peer (SyntheticMouse::moveThroughPeer), never
// through the X pointer, which every test process on the display shares.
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

// Runs the message loop until the condition holds or the generous deadline passes.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 30000)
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

// A picture of the component as it paints with the hover the framework last delivered to it
// (enter and exit). It is painted on another thread under the message manager's lock: there the
// framework's isMouseOver answers from that record, where on the message thread it would ask the
// X server where the pointer is.
inline juce::Image snapshotWithDeliveredHover (juce::Component& component, float scale = 1.0f)
{
    juce::Image image;
    std::atomic<bool> done { false };

    std::thread painter ([&]
                         {
        {
            const juce::MessageManagerLock lock;
            image = component.createComponentSnapshot (component.getLocalBounds(), true, scale).convertedToFormat (juce::Image::ARGB);
        }

        done = true; });

    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    painter.join();
    return image;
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
