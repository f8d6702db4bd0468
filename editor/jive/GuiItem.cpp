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

juce::Identifier GuiItem::getID() const
{
    auto id = state.getProperty ("id").toString();
    return id.isEmpty() ? juce::Identifier() : juce::Identifier (id);
}

void GuiItem::addChild (std::unique_ptr<GuiItem> child)
{
    component->addAndMakeVisible (*child->component);
    children.push_back (std::move (child));
}

GuiItem* findItemWithID (GuiItem& root, const juce::Identifier& id)
{
    if (! id.isValid())
        return nullptr;

    if (root.getID() == id)
        return &root;

    for (const auto& child : root.getChildren())
        if (auto* found = findItemWithID (*child, id))
            return found;

    return nullptr;
}
} // namespace jive
