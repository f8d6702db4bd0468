#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an X window shows, its child windows (an embedded plug-in editor) included. The window is
// redirected off the screen (Composite extension) for the grabber's lifetime, so the X server
// keeps a whole copy of it: windows of other processes on the same display cannot cover it,
// and parts beyond the screen's edge are kept. Redirect before the content to be grabbed is
// drawn; the redirection ends with the grabber.
class WindowGrabber
{
public:
    struct Pixels
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb; // rows top to bottom, opaque

        uint32_t at (int x, int y) const { return argb[(size_t) y * (size_t) width + (size_t) x]; }

        // The average red, green and blue over a rectangle, each 0 ... 255.
        void averageOf (int x, int y, int w, int h, double& red, double& green, double& blue) const;
    };

    // Opens a connection of its own to the display that DISPLAY names.
    explicit WindowGrabber (unsigned long window);
    ~WindowGrabber();

    bool isRedirected() const noexcept { return redirected; }

    // The rectangle of the window's current content; nothing while the window is smaller than
    // the rectangle, gone, or not redirected.
    std::optional<Pixels> grab (int x, int y, int width, int height) const;

    WindowGrabber (const WindowGrabber&) = delete;
    WindowGrabber& operator= (const WindowGrabber&) = delete;

private:
    void* display = nullptr;
    unsigned long window = 0;
    bool redirected = false;
};

// Writes <ZELTO_RENDER_DIR>/<name>.png when the variable is set; otherwise does nothing.
void savePngIfRequested (const WindowGrabber::Pixels& pixels, const std::string& name);
