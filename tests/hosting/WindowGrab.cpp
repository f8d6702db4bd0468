/*
 * Implements the grabber over an Xlib connection of its own. The constructor redirects the window
 * through the Composite extension, if the server has version 0.2 or later, and sets `redirected`
 * only on that path. `grab` depends on that flag: it names the window's off-screen pixmap afresh,
 * reads a rectangle of it and converts each raw pixel to opaque 0xAARRGGBB through the colour
 * masks. The destructor ends the redirection and closes the connection. `averageOf` and
 * `savePngIfRequested` work on the resulting `Pixels`.
 */
#include "hosting/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

namespace
{
Display* asDisplay (void* display) { return static_cast<Display*> (display); }

// The position of a colour mask's lowest bit and the channel's value scaled to 0 ... 255.
uint32_t channel (unsigned long pixel, unsigned long mask)
{
    // A zero mask means the channel is absent; without this check the shift search below would
    // never stop.
    if (mask == 0)
        return 0;

    // Example: the 5-bit red mask 0xf800 gives shift 11 and maximum 31, so raw 31 scales to 255
    // and raw 16 to 16 * 255 / 31 = 131, truncated. An 8-bit mask such as 0xff0000 gives maximum
    // 255 and leaves the value unchanged.
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    return (uint32_t) (((pixel & mask) >> shift) * 255u / maximum);
}
} // namespace

void WindowGrabber::Pixels::averageOf (int x, int y, int w, int h, double& red, double& green, double& blue) const
{
    // The outputs are accumulated with +=, so they must start at zero.
    red = green = blue = 0.0;

    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
        {
            const auto pixel = at (column, row);
            red += (pixel >> 16) & 0xffu;
            green += (pixel >> 8) & 0xffu;
            blue += pixel & 0xffu;
        }

    // The count is taken in double, so w * h cannot overflow int.
    const auto count = (double) w * (double) h;
    red /= count;
    green /= count;
    blue /= count;
}

WindowGrabber::WindowGrabber (unsigned long windowToGrab)
    : display (XOpenDisplay (nullptr))
    , window (windowToGrab)
{
    if (display == nullptr || window == 0)
        return;

    // The minor of 2 is the client version passed in; the query overwrites major and minor with
    // the server's version, and 0.2 is needed for `XCompositeNameWindowPixmap`.
    int eventBase = 0, errorBase = 0, major = 0, minor = 2;

    if (! XCompositeQueryExtension (asDisplay (display), &eventBase, &errorBase)
        || ! XCompositeQueryVersion (asDisplay (display), &major, &minor)
        || (major == 0 && minor < 2))
        return;

    // Automatic: the server still shows the window on the screen.
    XCompositeRedirectWindow (asDisplay (display), window, CompositeRedirectAutomatic);
    // The sync makes the redirection take effect before the caller goes on to draw the content to
    // be grabbed.
    XSync (asDisplay (display), False);
    redirected = true;
}

WindowGrabber::~WindowGrabber()
{
    if (display == nullptr)
        return;

    if (redirected)
        XCompositeUnredirectWindow (asDisplay (display), window, CompositeRedirectAutomatic);

    // The sync lets the unredirection reach the server before the connection closes.
    XSync (asDisplay (display), False);
    XCloseDisplay (asDisplay (display));
}

std::optional<WindowGrabber::Pixels> WindowGrabber::grab (int x, int y, int width, int height) const
{
    if (! redirected || width <= 0 || height <= 0)
        return std::nullopt;

    auto* d = asDisplay (display);
    // The sync waits until the server has handled every earlier request of this connection.
    XSync (d, False);

    XWindowAttributes attributes {};

    // The rectangle must lie inside the window's current size. For example, a 640-wide window
    // rejects x = 600 with width 50.
    if (XGetWindowAttributes (d, window, &attributes) == 0 || x + width > attributes.width || y + height > attributes.height)
        return std::nullopt;

    // The copy is replaced when the window is resized: named afresh every time.
    const auto pixmap = XCompositeNameWindowPixmap (d, window);
    // The pixmap is freed right after `XGetImage`, which copies the pixels into client memory.
    XSync (d, False);
    auto* image = XGetImage (d, pixmap, x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);
    XFreePixmap (d, pixmap);

    if (image == nullptr)
        return std::nullopt;

    // An image of a pixmap carries no colour masks: the window's visual has them.
    const auto* visual = attributes.visual;
    // The fallback takes each mask from the window's visual when the image's own mask is zero.
    const auto redMask = image->red_mask != 0 ? image->red_mask : visual->red_mask;
    const auto greenMask = image->green_mask != 0 ? image->green_mask : visual->green_mask;
    const auto blueMask = image->blue_mask != 0 ? image->blue_mask : visual->blue_mask;

    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.argb.reserve ((size_t) width * (size_t) height);

    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            // The alpha byte is always forced to 0xff, whatever the raw pixel holds.
            const auto pixel = XGetPixel (image, column, row);
            pixels.argb.push_back (0xff000000u
                                   | (channel (pixel, redMask) << 16)
                                   | (channel (pixel, greenMask) << 8)
                                   | channel (pixel, blueMask));
        }

    XDestroyImage (image);
    return pixels;
}

void savePngIfRequested (const WindowGrabber::Pixels& pixels, const std::string& name)
{
    // An unset or empty variable, or an empty image, writes nothing.
    const char* folder = std::getenv ("ZELTO_RENDER_DIR");

    if (folder == nullptr || *folder == 0 || pixels.argb.empty())
        return;

    std::error_code ignored;
    std::filesystem::create_directories (folder, ignored);
    const auto path = (std::filesystem::path (folder) / (name + ".png")).string();

    // Little-endian 0xAARRGGBB words are the bytes B, G, R, A.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) pixels.width;
    image.height = (png_uint_32) pixels.height;
    image.format = PNG_FORMAT_BGRA;
    // The row stride of 0 tells libpng that the rows are packed at width times four bytes.
    png_image_write_to_file (&image, path.c_str(), 0, pixels.argb.data(), 0, nullptr);
    // This releases libpng's internal state for the image.
    png_image_free (&image);
}
