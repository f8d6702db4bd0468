#include "editor/view/ViewStyles.h"

namespace pv
{
jive::Object* controlLabelStyle()
{
    return new jive::Object { { "foreground", "#FFFFFFFF" }, { "font-size", 10 } };
}

jive::Object* panelLabelStyle()
{
    return new jive::Object { { "foreground", "#FFFFFFFF" }, { "font-size", 14 }, { "font-style", "bold" } };
}

juce::String hexColourText (juce::Colour colour)
{
    return "#" + colour.toDisplayString (false);
}

juce::Colour gradientTopColour (juce::Colour base)
{
    return base.withAlpha ((juce::uint8) 255).brighter (0.05f);
}

juce::String shadowColourText()
{
    // juce::String formats numbers with the "C" locale; printf-style formatting would follow
    // the host's.
    return "rgba(0, 0, 0, " + juce::String ((double) 0.2f, 3) + ")";
}
} // namespace pv
