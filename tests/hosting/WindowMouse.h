#pragma once

// A host's mouse on an embedded plug-in editor: button presses, moves and releases sent by the
// X server to the window under a point of the host's window, as it would send a real click
// there, without touching the pointer. The window that takes the press takes the rest of the
// drag, as under X's implicit grab. Points are in the host window's pixels.
class WindowMouse
{
public:
    // Opens a connection of its own to the display that DISPLAY names.
    explicit WindowMouse (unsigned long hostWindow);
    ~WindowMouse();

    bool isConnected() const noexcept { return display != nullptr; }

    // Whether a mapped window inside the host's lies under the point, to take a press there.
    bool findsAWindowAt (int x, int y) const;

    // False when no window of the host's lies under the point.
    bool press (int x, int y, bool shift = false);
    bool moveTo (int x, int y, bool shift = false);
    bool release (int x, int y, bool shift = false);

    // Press, move halfway and on to the end, and release there.
    bool drag (int x, int y, int toX, int toY, bool shift = false);
    bool click (int x, int y) { return press (x, y) && release (x, y); }

    WindowMouse (const WindowMouse&) = delete;
    WindowMouse& operator= (const WindowMouse&) = delete;

private:
    bool send (int type, int x, int y, unsigned int state);

    void* display = nullptr;
    unsigned long hostWindow = 0;
    unsigned long pressedWindow = 0; // the window under the last press, until its release
    unsigned long lastTime = 0;
};
