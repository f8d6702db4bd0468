/*
 * Paints the theme's noise tile row by row from a fixed-seed random sequence, so each row takes
 * either the darkened, more saturated background or the noise colour.
 */
#include "editor/window/NoiseTile.h"

namespace NoiseTile
{
juce::Colour baseColour (const ThemeManager::Theme& theme)
{
    return theme.getBackgroundColour().withMultipliedBrightness (0.6f).withMultipliedSaturation (1.5f);
}

juce::Colour rowColour (const ThemeManager::Theme& theme, float c)
{
    if (c < 0.6f)
        return baseColour (theme);

    // For example c = 0.75 gives alpha 0.9; since nextFloat stays below 1, alpha stays below 1.
    return theme.noiseColour.withAlpha (0.4f * c + 0.6f);
}

juce::Image render (const ThemeManager::Theme& theme)
{
    juce::Image tile (juce::Image::ARGB, size, size, true);
    juce::Random random (seed);

    {
        juce::Graphics g (tile);

        // One random value per row, top to bottom.
        for (int y = 0; y < size; ++y)
        {
            g.setColour (rowColour (theme, random.nextFloat()));
            g.fillRect (0, y, size, 1);
        }
    }

    return tile;
}
} // namespace NoiseTile
