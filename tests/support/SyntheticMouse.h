#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events delivered straight to a component's handlers, as the framework would deliver
// them, without a window or a display. Positions are in the component's own coordinates. None of
// them reads or moves the X pointer.
namespace SyntheticMouse
{
inline juce::MouseEvent eventAt (juce::Component& component,
                                 juce::Point<float> position,
                                 juce::ModifierKeys modifiers,
                                 juce::Point<float> downPosition,
                                 int numberOfClicks = 1)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();

    return { source, position, modifiers, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downPosition, now, numberOfClicks, false };
}

inline void press (juce::Component& component, juce::Point<float> at, juce::ModifierKeys extra = {})
{
    component.mouseDown (eventAt (component, at, extra.withFlags (juce::ModifierKeys::leftButtonModifier), at));
}

inline void dragTo (juce::Component& component, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys extra = {})
{
    component.mouseDrag (eventAt (component, to, extra.withFlags (juce::ModifierKeys::leftButtonModifier), from));
}

inline void release (juce::Component& component, juce::Point<float> from, juce::Point<float> at, juce::ModifierKeys extra = {})
{
    component.mouseUp (eventAt (component, at, extra, from));
}

// Press at one point, drag through the given points, release at the last.
inline void drag (juce::Component& component, juce::Point<float> from, std::initializer_list<juce::Point<float>> through, juce::ModifierKeys extra = {})
{
    press (component, from, extra);

    auto last = from;
    for (auto point : through)
    {
        dragTo (component, from, point, extra);
        last = point;
    }

    release (component, from, last, extra);
}

inline void click (juce::Component& component, juce::Point<float> at, juce::ModifierKeys extra = {})
{
    press (component, at, extra);
    release (component, at, at, extra);
}

// A mouse move over a desktop window, delivered through its peer as the window system delivers
// input: the framework finds the component under the position and sends it enter, move or exit.
// The X pointer stays where it is. Positions are in the window's coordinates.
inline void moveThroughPeer (juce::ComponentPeer& peer, juce::Point<float> to)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                           to,
                           juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation,
                           juce::Time::currentTimeMillis());
}
} // namespace SyntheticMouse
