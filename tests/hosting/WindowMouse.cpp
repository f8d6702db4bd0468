/*
 * Implements `WindowMouse` on an Xlib connection of its own. `press` walks down from the host
 * window to the innermost child under the point and stores it in `pressedWindow`. `send` then
 * builds each button or motion event for that window, with coordinates translated into it and into
 * the root window, and posts it with `XSendEvent`. `moveTo` and `release` reuse the stored window,
 * and `release` clears it, so they fail unless a press came first. Timestamps only rise from one
 * event to the next.
 */
#include "hosting/WindowMouse.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>

namespace
{
Display* asDisplay (void* display) { return static_cast<Display*> (display); }

// The innermost mapped window under the point, as the X server picks the window for a click.
Window windowAt (Display* display, Window top, int x, int y)
{
    auto current = top;

    for (;;)
    {
        int ignoredX = 0, ignoredY = 0;
        Window child = 0;

        // The point stays relative to `top` and is translated into `current` each time. `child`
        // names the subwindow of `current` that holds the point, or 0 when there is none, which
        // ends the descent.
        if (XTranslateCoordinates (display, top, current, x, y, &ignoredX, &ignoredY, &child) == 0 || child == 0)
            return current;

        current = child;
    }
}
} // namespace

WindowMouse::WindowMouse (unsigned long windowOfTheHost)
    : display (XOpenDisplay (nullptr))
    , hostWindow (windowOfTheHost)
{
}

WindowMouse::~WindowMouse()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

bool WindowMouse::findsAWindowAt (int x, int y) const
{
    if (display == nullptr)
        return false;

    XSync (asDisplay (display), False);
    // True only when the descent reaches some window below the host.
    return windowAt (asDisplay (display), hostWindow, x, y) != hostWindow;
}

bool WindowMouse::press (int x, int y, bool shift)
{
    if (display == nullptr)
        return false;

    XSync (asDisplay (display), False);
    // The target is fixed here for the whole drag. When no child lies under the point, it is the
    // host window itself.
    pressedWindow = windowAt (asDisplay (display), hostWindow, x, y);
    // The press carries no button mask because its state describes the moment before the event.
    // Motion and release events carry `Button1Mask` because the button is held during them.
    return send (ButtonPress, x, y, shift ? ShiftMask : 0);
}

bool WindowMouse::moveTo (int x, int y, bool shift)
{
    return send (MotionNotify, x, y, Button1Mask | (shift ? ShiftMask : 0));
}

bool WindowMouse::release (int x, int y, bool shift)
{
    const auto sent = send (ButtonRelease, x, y, Button1Mask | (shift ? ShiftMask : 0));
    // The window is cleared after sending, so any later move or release fails until the next
    // press.
    pressedWindow = 0;
    return sent;
}

// Example: a drag from (100, 100) to (100, 50) moves through (100, 75). The `&&` chain stops at
// the first step that fails.
bool WindowMouse::drag (int x, int y, int toX, int toY, bool shift)
{
    // Through the middle, so that the drag has more than one step.
    return press (x, y, shift)
           && moveTo ((x + toX) / 2, (y + toY) / 2, shift)
           && moveTo (toX, toY, shift)
           && release (toX, toY, shift);
}

bool WindowMouse::send (int type, int x, int y, unsigned int state)
{
    if (display == nullptr || pressedWindow == 0)
        return false;

    auto* d = asDisplay (display);
    int windowX = 0, windowY = 0, rootX = 0, rootY = 0;
    Window ignored = 0;
    const auto root = DefaultRootWindow (d);

    // The window-relative position fills x and y; the root-relative position fills x_root and
    // y_root.
    if (XTranslateCoordinates (d, hostWindow, pressedWindow, x, y, &windowX, &windowY, &ignored) == 0
        || XTranslateCoordinates (d, hostWindow, root, x, y, &rootX, &rootY, &ignored) == 0)
        return false;

    // In milliseconds, rising, and far enough apart that two presses never make a double click.
    const auto now = (unsigned long) std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
    // Example: with lastTime 5000 and now 5200, a press gets 6000 and a move following at now 5210
    // gets 6001. The first press takes `now` as it is.
    lastTime = (type == ButtonPress && lastTime != 0) ? std::max (now, lastTime + 1000) : std::max (now, lastTime + 1);

    // Button and motion events share the fields that place them.
    XEvent event {};
    // The lambda is generic so that the same field assignments serve both `XButtonEvent` and
    // `XMotionEvent`.
    const auto place = [&] (auto& placed)
    {
        placed.type = type;
        placed.display = d;
        placed.window = pressedWindow;
        placed.root = root;
        placed.time = lastTime;
        placed.x = windowX;
        placed.y = windowY;
        placed.x_root = rootX;
        placed.y_root = rootY;
        placed.state = state;
        placed.same_screen = True;
    };

    long mask = 0;

    if (type == MotionNotify)
    {
        place (event.xmotion);
        event.xmotion.is_hint = NotifyNormal;
        // Both motion masks are set, so a window that selects either one receives the event.
        mask = PointerMotionMask | ButtonMotionMask;
    }
    else
    {
        place (event.xbutton);
        event.xbutton.button = Button1;
        mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    }

    const auto sent = XSendEvent (d, pressedWindow, False, mask, &event) != 0;
    // The sync makes the server handle the event before the next call.
    XSync (d, False);
    return sent;
}
