#pragma once

#include "hosting/WindowGrab.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

// What a screenshot of Zelto's editor must show, checked without the plug-in's own code: the
// theme's background at the bottom of the window, the header band darker than the body, and
// the light readout text under the cutoff knob. Lengths are design units of the 640-unit canvas,
// scaled to the window's width.
namespace EditorScreenshot
{
struct Theme
{
    const char* name;
    int index;
    int red, green, blue; // the theme's base colour
};

inline constexpr Theme themes[] = {
    { "Classic", 0, 9, 122, 192 },
    { "Charcoal", 1, 40, 42, 48 },
    { "Funk", 2, 200, 160, 2 },
};

inline void PrintTo (const Theme& theme, std::ostream* os) { *os << theme.name; }

inline int heightForWidth (int width) { return (int) std::lround (width * 1.15625); }

// Empty when the screenshot shows the editor; otherwise what is wrong.
inline std::string whatIsWrong (const WindowGrabber::Pixels& pixels, const Theme& theme)
{
    const auto scale = (double) pixels.width / 640.0;
    const auto units = [scale] (double value)
    { return (int) (value * scale); };
    std::ostringstream problems;

    double r = 0, g = 0, b = 0;
    pixels.averageOf (0, units (700), units (18), units (30), r, g, b);

    if (std::abs (r - theme.red) > 6 || std::abs (g - theme.green) > 6 || std::abs (b - theme.blue) > 6)
        problems << "bottom left is (" << r << ", " << g << ", " << b << "), not the theme's background; ";

    double headerR = 0, headerG = 0, headerB = 0, bodyR = 0, bodyG = 0, bodyB = 0;
    pixels.averageOf (units (250), units (44), units (100), units (4), headerR, headerG, headerB);
    pixels.averageOf (units (250), units (54), units (100), units (4), bodyR, bodyG, bodyB);

    if (headerR + headerG + headerB >= bodyR + bodyG + bodyB)
        problems << "the header is not darker than the body; ";

    int white = 0;

    for (int y = units (280); y < units (305); ++y)
        for (int x = units (160); x < units (300); ++x)
            if (const auto pixel = pixels.at (x, y); (pixel & 0xffu) > 150 && ((pixel >> 8) & 0xffu) > 150 && ((pixel >> 16) & 0xffu) > 150)
                ++white;

    if (white < units (40))
        problems << "no readout under the cutoff knob; ";

    return problems.str();
}
} // namespace EditorScreenshot
