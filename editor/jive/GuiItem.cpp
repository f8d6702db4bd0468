/*
 * Holds an item's description, component and style, and searches a subtree of items for an id.
 */
#include "editor/jive/GuiItem.h"

namespace jive
{
GuiItem::GuiItem (juce::ValueTree stateToUse, std::shared_ptr<juce::Component> componentToUse, Style styleToUse)
    : state (std::move (stateToUse))
    , component (std::move (componentToUse))
    , style (std::move (styleToUse))
{
}

GuiItem::~GuiItem() = default;

namespace
{
    const juce::Identifier idProperty ("id");
}

juce::Identifier GuiItem::getID() const
{
    auto id = state.getProperty (idProperty).toString();
    // An empty id gives the null identifier instead of an identifier built from empty text.
    return id.isEmpty() ? juce::Identifier() : juce::Identifier (id);
}

void GuiItem::addChild (std::unique_ptr<GuiItem> child)
{
    component->addAndMakeVisible (*child->component);
    children.push_back (std::move (child));
}

GuiItem* findItemWithID (GuiItem& root, const juce::Identifier& id)
{
    // A null identifier matches nothing, so items without an id are never found by it.
    if (! id.isValid())
        return nullptr;

    // Compared as text: making an identifier of every item's ID would take the string pool's lock.
    if (root.getState().getProperty (idProperty).toString() == id.toString())
        return &root;

    // Depth-first in document order: a match anywhere in an earlier child's subtree wins over a
    // later sibling.
    for (const auto& child : root.getChildren())
        if (auto* found = findItemWithID (*child, id))
            return found;

    return nullptr;
}
} // namespace jive
