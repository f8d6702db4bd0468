#pragma once

#include "editor/jive/Style.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace jive
{
// One interpreted element: its part of the description, its component and the items of its
// children. The item owns the whole subtree; destroying it destroys its components.
class GuiItem
{
public:
    GuiItem (juce::ValueTree state, std::shared_ptr<juce::Component> component, Style style);
    ~GuiItem();

    std::shared_ptr<juce::Component> getComponent() const noexcept { return component; }

    // The element's "id"; a null identifier when it has none.
    juce::Identifier getID() const;

    const juce::ValueTree& getState() const noexcept { return state; }
    const Style& getStyle() const noexcept { return style; }
    const std::vector<std::unique_ptr<GuiItem>>& getChildren() const noexcept { return children; }

    // Takes the child item and adds its component in front of the components added before.
    void addChild (std::unique_ptr<GuiItem> child);

private:
    juce::ValueTree state;
    std::shared_ptr<juce::Component> component;
    Style style;
    std::vector<std::unique_ptr<GuiItem>> children; // destroyed before the component

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiItem)
};

// The first item, in document order from the given one, whose "id" equals the id; nullptr if
// there is none.
GuiItem* findItemWithID (GuiItem& root, const juce::Identifier& id);
} // namespace jive
