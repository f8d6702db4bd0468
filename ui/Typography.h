#pragma once

#include <juce_graphics/juce_graphics.h>

// The Lato typefaces compiled into the module. Each is built on its first use, never while the
// module loads: the framework's font list reads the system font configuration when it first
// exists, and the module's own statics may not yet exist during the load.
namespace Zelto::Typography
{
juce::Typeface::Ptr latoRegular();
juce::Typeface::Ptr latoBold();
juce::Typeface::Ptr latoBlack();

// The one way to make a font from a typeface at a given height.
juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height);

// The framework only finds typefaces by family name among the installed system fonts.
// Text that names the family "Lato" goes through these to get the compiled-in typefaces:
// Black or Bold styles get those weights, every other style gets Regular. Another family
// gives no typeface, and its font is returned unchanged.
juce::Typeface::Ptr findTypeface (const juce::String& family, const juce::String& style);
juce::Font resolveNamedFont (const juce::Font& font);
} // namespace Zelto::Typography
