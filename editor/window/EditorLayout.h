#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Where the editor puts what it places in window pixels, and how the window's width sets the
// scale of the view, which is laid out once on a 640 x 740 canvas.
namespace EditorLayout
{
inline constexpr int designWidth = 640;
inline constexpr int designHeight = 740;
inline constexpr double aspectRatio = (double) designWidth / (double) designHeight;

inline constexpr int minimumSize = 320;
inline constexpr int maximumSize = 1280;

// The window's height for a width: the canvas's proportions, halves rounded away from zero.
inline int heightForWidth (int width) noexcept
{
    return (int) std::lround ((double) width * 1.15625);
}

inline float scaleFor (int width) noexcept { return (float) width / (float) designWidth; }

// Design bounds times the scale, each value's fraction dropped.
inline juce::Rectangle<int> scaled (float x, float y, float width, float height, float scale) noexcept
{
    return { (int) (x * scale), (int) (y * scale), (int) (width * scale), (int) (height * scale) };
}

inline juce::Rectangle<int> logoBounds (float scale) noexcept { return scaled (50.0f, 5.0f, 133.0f, 40.0f, scale); }
inline juce::Rectangle<int> presetBarBounds (float scale) noexcept { return scaled (195.0f, 8.0f, 344.0f, 34.0f, scale); }

// The about panel leaves a 5-pixel border of the window uncovered.
inline juce::Rectangle<int> aboutPanelBounds (int width, int height) noexcept { return { 5, 5, width - 10, height - 10 }; }
} // namespace EditorLayout
