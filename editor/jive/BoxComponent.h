#pragma once

#include "editor/jive/Style.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace jive
{
// The component of an "Editor" or "Component" element: a box that paints its background,
// with rounded corners when its style gives a border radius, behind its children.
class BoxComponent : public juce::Component
{
public:
    BoxComponent (Background background, float borderRadius);

    const Background& getBackground() const noexcept { return background; }
    float getBorderRadius() const noexcept { return borderRadius; }

    void paint (juce::Graphics& g) override;

private:
    Background background;
    float borderRadius;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxComponent)
};
} // namespace jive
