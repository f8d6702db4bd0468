#pragma once

#include "ui/ThemeManager.h"

#include <juce_graphics/juce_graphics.h>

// The editor's noise overlay: a 100 x 100 tile of horizontal lines, each either a darker,
// richer shade of the theme's background or the theme's noise colour, chosen by a fixed random
// sequence, so that a theme always gives the same tile.
namespace NoiseTile
{
inline constexpr int size = 100;
inline constexpr int seed = 42;
inline constexpr float overlayOpacity = 0.05f;

juce::Colour baseColour (const ThemeManager::Theme& theme);

// For the row's random value c: the base colour below 0.6, else the noise colour at alpha
// 0.4 c + 0.6.
juce::Colour rowColour (const ThemeManager::Theme& theme, float c);

juce::Image render (const ThemeManager::Theme& theme);
} // namespace NoiseTile
