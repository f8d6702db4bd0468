/*
 * Derives every measure of the bar from its width and height, scaling the 34-pixel design by
 * height only. Painting uses the separators, arrows, name area and font height, and clicks use
 * zoneAt, so drawing and hit-testing come from one set of numbers.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset bar's measures, from its width and height alone. Its design height is 34.
namespace PresetBarGeometry
{
enum Zone
{
    noZone = -1,
    previousZone = 0,
    nameZone = 1,
    nextZone = 2
};

inline float scale (int height) noexcept { return (float) height / 34.0f; }

// The width of each arrow zone.
inline float arrowWidth (int height) noexcept { return 26.0f * scale (height); }
// Truncated toward zero: 26 at height 34, 30 at height 40 (from 30.59).
inline int arrowWidthInPixels (int height) noexcept { return (int) arrowWidth (height); }

inline Zone zoneAt (int x, int width, int height) noexcept
{
    const auto ai = arrowWidthInPixels (height);

    if (x < ai)
        return previousZone;

    // Example at width 200, height 34: x 0 to 25 is previous, 26 to 174 the name, 175 and up next.
    if (x > width - ai)
        return nextZone;

    return nameZone;
}

// The x of the two separator lines between the arrows and the name.
inline int leftSeparatorX (int height) noexcept { return arrowWidthInPixels (height); }
inline int rightSeparatorX (int width, int height) noexcept { return (int) ((float) width - arrowWidth (height)); }

struct Triangle
{
    juce::Point<float> tip, top, bottom;
};

inline Triangle previousArrow (int height) noexcept
{
    const auto s = scale (height);
    const auto a = arrowWidth (height);
    const auto middle = 0.5f * (float) height;
    // Points left: tip at 30 percent of the arrow width, base at 68 percent, 9 design pixels tall.
    return { { 0.30f * a, middle }, { 0.68f * a, middle - 4.5f * s }, { 0.68f * a, middle + 4.5f * s } };
}

inline Triangle nextArrow (int width, int height) noexcept
{
    const auto s = scale (height);
    const auto a = arrowWidth (height);
    const auto xr = (float) width - a;
    const auto middle = 0.5f * (float) height;
    return { { xr + 0.70f * a, middle }, { xr + 0.32f * a, middle - 4.5f * s }, { xr + 0.32f * a, middle + 4.5f * s } };
}

inline juce::Rectangle<int> nameArea (int width, int height) noexcept
{
    // Example at width 200, height 34: x 26, width 148.
    return { arrowWidthInPixels (height), 0, (int) ((float) width - 2.0f * arrowWidth (height)), height };
}

inline float nameFontHeight (int height) noexcept { return 11.5f * scale (height); }
} // namespace PresetBarGeometry
