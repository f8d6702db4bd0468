/*
 * Scales each design length by the panel's height alone, so the width only serves to centre the
 * logo and buttons and to span the text lines.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The about panel's measures, from its width and height alone. Its design height is 740.
namespace AboutBoxLayout
{
// At height 370 the scale is 0.5, so a design length of 100 becomes 50.
inline float scale (int height) noexcept { return (float) height / 740.0f; }

// s times a design length, the fraction dropped.
inline int scaled (float designLength, int height) noexcept { return (int) (designLength * scale (height)); }

inline juce::Rectangle<int> logoBounds (int width, int height) noexcept
{
    const auto logoHeight = scaled (100.0f, height);
    // At height 740 the logo is 100 high and 213 wide, because 2885 × 100 / 1352 = 213.4 is
    // truncated.
    const auto logoWidth = (int) (logoHeight * 2885.0 / 1352.0); // the large logo's aspect ratio
    return { (width - logoWidth) / 2, scaled (20.0f, height), logoWidth, logoHeight };
}

inline juce::Rectangle<int> themeButtonBounds (int width, int height, int index) noexcept
{
    const auto gap = scaled (8.0f, height);
    const auto margin = scaled (40.0f, height);
    // At 600 × 740 the gap is 8 and the margin 40, so the button width is (600 − 40 − 16) / 3 =
    // 181. Then x0 = (600 − 16 − 543) / 2 = 20, and the buttons start at 20, 209 and 398.
    const auto buttonWidth = (width - margin - 2 * gap) / 3;
    const auto x0 = (width - 2 * gap - 3 * buttonWidth) / 2;
    return { x0 + index * (buttonWidth + gap), height - scaled (48.0f, height), buttonWidth, scaled (30.0f, height) };
}

enum class Line
{
    title,
    maker,
    version,
    makeDate,
    caption
};

inline juce::Rectangle<int> lineBounds (int width, int height, Line line) noexcept
{
    // The four text lines stack downward from 60 design units above the vertical centre; only the
    // caption is placed from the bottom edge.
    const auto titleY = height / 2 - scaled (60.0f, height);
    const auto makerY = titleY + scaled (54.0f, height);
    const auto versionY = makerY + scaled (44.0f, height);
    const auto makeDateY = versionY + scaled (22.0f, height);

    switch (line)
    {
        case Line::title:
            return { 0, titleY, width, scaled (36.0f, height) };
        case Line::maker:
            return { 0, makerY, width, scaled (22.0f, height) };
        case Line::version:
            return { 0, versionY, width, scaled (18.0f, height) };
        case Line::makeDate:
            return { 0, makeDateY, width, scaled (18.0f, height) };
        case Line::caption:
            break;
    }

    // Reached only for the caption, which sits 72 design units above the bottom edge.
    return { 0, height - scaled (72.0f, height), width, scaled (16.0f, height) };
}

inline float fontHeight (int height, Line line) noexcept
{
    switch (line)
    {
        case Line::title:
            return 30.0f * scale (height);
        case Line::maker:
            return 16.0f * scale (height);
        case Line::version:
        case Line::makeDate:
            return 13.0f * scale (height);
        case Line::caption:
            break;
    }

    return 11.0f * scale (height);
}
} // namespace AboutBoxLayout
