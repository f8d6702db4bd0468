/*
 * Validates a view description and then builds it depth-first into GuiItems. Each element's style
 * is resolved over its parent's, and a TextComponent or BoxComponent is made from that style. The
 * component is placed by the element's own x, y, width and height. Its children are then built and
 * added in document order.
 */
#include "editor/jive/Interpreter.h"

#include "editor/jive/BoxComponent.h"
#include "editor/jive/TextComponent.h"

namespace jive
{
namespace
{
    const juce::Identifier editorType { "Editor" };
    const juce::Identifier componentType { "Component" };
    const juce::Identifier textType { "Text" };

    bool isBox (const juce::ValueTree& element)
    {
        return element.hasType (editorType) || element.hasType (componentType);
    }

    // The whole tree is checked before anything is built, so one unknown element anywhere rejects
    // it and no partial set of components is made.
    bool holdsOnlyKnownTypes (const juce::ValueTree& element)
    {
        if (! isBox (element) && ! element.hasType (textType))
            return false;

        for (const auto& child : element)
            if (! holdsOnlyKnownTypes (child))
                return false;

        return true;
    }

    int integerProperty (const juce::ValueTree& element, const juce::Identifier& name)
    {
        const auto& value = element.getProperty (name);
        const auto number = value.isString() ? value.toString().getDoubleValue() : (double) value;

        // Bounded, so that no conversion is undefined and no size overflows.
        return juce::roundToInt (juce::jlimit (-1.0e6, 1.0e6, number));
    }

    juce::Justification justificationOf (const juce::ValueTree& element)
    {
        // Only the exact text "left" aligns left; any other value, or none, centres the text.
        return element.getProperty ("justification").toString() == "left" ? juce::Justification::centredLeft
                                                                          : juce::Justification::centred;
    }

    std::shared_ptr<juce::Component> createComponent (const juce::ValueTree& element, const Style& style)
    {
        if (element.hasType (textType))
            return std::make_shared<TextComponent> (element.getProperty ("text").toString(),
                                                    style.getFont(),
                                                    style.foreground,
                                                    justificationOf (element));

        // Every element that is not Text is a box here, since validation lets only the three known
        // types through.
        return std::make_shared<BoxComponent> (style.background, style.borderRadius);
    }

    std::unique_ptr<GuiItem> build (const juce::ValueTree& element, const Style& inherited)
    {
        auto style = Style::resolve (element.getProperty ("style"), inherited);
        auto component = createComponent (element, style);

        component->setComponentID (element.getProperty ("id").toString());
        component->setVisible (true);
        // Width and height are floored at 0, but x and y are not: an x of -20 places a child
        // partly outside its parent, while a width of -20 makes it empty.
        component->setBounds (integerProperty (element, "x"),
                              integerProperty (element, "y"),
                              juce::jmax (0, integerProperty (element, "width")),
                              juce::jmax (0, integerProperty (element, "height")));

        auto item = std::make_unique<GuiItem> (element, std::move (component), std::move (style));

        // Children are built over this item's resolved style and added in order, so later siblings
        // lie in front.
        for (const auto& child : element)
            item->addChild (build (child, item->getStyle()));

        return item;
    }
} // namespace

std::unique_ptr<GuiItem> Interpreter::interpret (const juce::ValueTree& tree, GuiItem* parent) const
{
    if (! tree.isValid() || ! holdsOnlyKnownTypes (tree))
        return nullptr;

    auto item = build (tree, parent != nullptr ? parent->getStyle() : Style {});

    // Only the component is attached to the parent; the item is not added to the parent's
    // children, so the parent item does not own it.
    if (parent != nullptr)
        parent->getComponent()->addAndMakeVisible (*item->getComponent());

    return item;
}
} // namespace jive
