#pragma once

#include <juce_core/juce_core.h>

// The maker's logo artwork as SVG documents; the same texts are compiled in as the resources
// QuintrelLogoUI_svg and QuintrelSimpleLogo_svg.
extern const juce::String uiLogoSvgContent; // the about panel's large logo
extern const juce::String simpleLogoSvgContent; // the editor header's small logo
