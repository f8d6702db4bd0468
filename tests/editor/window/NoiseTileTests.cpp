/*
 * Renders NoiseTile for every theme and rebuilds the expected rows with its own Random seeded 42,
 * drawing once per row. A draw below 0.6 gives the background at 0.6 brightness and 1.5
 * saturation; any other draw gives the noise colour at alpha 0.4 × draw + 0.6.
 */
#include "editor/window/NoiseTile.h"
#include "support/ControlGallery.h"

#include <gtest/gtest.h>

TEST (NoiseTile, HoldsOneHundredLinesOfTheBaseOrTheNoiseColourInEveryTheme)
{
    for (const auto& theme : ThemeManager::kThemes)
    {
        SCOPED_TRACE (theme.name);
        const auto tile = NoiseTile::render (theme);

        ASSERT_EQ (tile.getWidth(), 100);
        ASSERT_EQ (tile.getHeight(), 100);
        EXPECT_EQ (tile.getFormat(), juce::Image::ARGB);

        const auto base = theme.getBackgroundColour().withMultipliedBrightness (0.6f).withMultipliedSaturation (1.5f);
        juce::Random random (42);
        int baseRows = 0;

        for (int y = 0; y < 100; ++y)
        {
            const auto c = random.nextFloat();
            const auto expected = c < 0.6f ? base : theme.noiseColour.withAlpha (0.4f * c + 0.6f);
            baseRows += c < 0.6f ? 1 : 0;

            // Every pixel of a row is the row's colour.
            for (int x : { 0, 37, 99 })
                EXPECT_TRUE (RenderHelper::pixelMatches (tile, x, y, expected)) << "row " << y;

            if (c >= 0.6f)
            {
                // The smallest such alpha is 0.4 × 0.6 + 0.6 = 0.84, which is 214.2 of 255.
                EXPECT_GE (tile.getPixelAt (50, y).getAlpha(), 214) << "row " << y;
            }
        }

        // Fixed by seed 42: 62 of the 100 draws fall below 0.6.
        EXPECT_EQ (baseRows, 62);
        EXPECT_TRUE (RenderHelper::pixelMatches (tile, 0, 0, base, 1)) << "the first row takes the base colour";
        EXPECT_TRUE (ControlGallery::imagesEqual (tile, NoiseTile::render (theme))) << "the same tile every time";

        // Upscaled only for viewing; the image is saved only when the helper is asked to save it.
        auto shown = tile.rescaled (300, 300, juce::Graphics::lowResamplingQuality);
        RenderHelper::saveIfRequested (shown, juce::String ("noise-tile-") + theme.name);
    }
}
