#pragma once

#include "editor/jive/Object.h"

#include <juce_graphics/juce_graphics.h>

// Style objects and colour texts of the editor's view description.
namespace pv
{
// A new style object for a control's caption: opaque white, size 10. The caller's var owns it.
jive::Object* controlLabelStyle();

// A new style object for a panel's title: opaque white, size 14, bold. The caller's var owns it.
jive::Object* panelLabelStyle();

// "#RRGGBB", upper-case, without alpha.
juce::String hexColourText (juce::Colour colour);

// The top of the window's gradient: the opaque base colour brightened by 0.05.
juce::Colour gradientTopColour (juce::Colour base);

// The 20 % black that shades the header and the panels. Written with a decimal point whatever
// the host's locale: a decimal comma would add a fifth number and the shading would vanish.
juce::String shadowColourText();
} // namespace pv
