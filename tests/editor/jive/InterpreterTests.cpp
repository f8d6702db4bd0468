/*
 * Builds value-tree descriptions with element() and object() and checks what
 * jive::Interpreter::interpret makes of them: a tree of items, each holding a component placed at
 * its described bounds, with styles resolved and text properties passed down from parent to child.
 * Most tests interpret smallView(), then reach items through findItemWithID or child indices and
 * compare bounds, child order, colours, fonts, hit testing and component lifetime. interpret
 * returns null for an invalid tree or for an unknown element type at any depth. When a parent item
 * is given, the new component is attached to that parent's component and inherits its text style.
 */
#include "editor/jive/BoxComponent.h"
#include "editor/jive/Jive.h"
#include "editor/jive/TextComponent.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

namespace
{
using Properties = std::initializer_list<std::pair<const char*, juce::var>>;

// Sets each property in list order and then appends the children in list order, with no undo
// manager. Because a repeated name goes through setProperty again, the later value replaces the
// earlier one.
juce::ValueTree element (const char* type, Properties properties, std::initializer_list<juce::ValueTree> children = {})
{
    juce::ValueTree tree (type);

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    for (const auto& child : children)
        tree.appendChild (child, nullptr);

    return tree;
}

// Puts the entries into a jive::Object and returns it as a var, so a whole style or gradient fits
// into one property value.
juce::var object (std::initializer_list<jive::Object::Entry> entries)
{
    return new jive::Object (entries);
}

// A small window: a shaded panel that reaches past the right edge, with a caption over a box.
juce::ValueTree smallView()
{
    // Layout of the fixture: the root is 200×100. PANEL sits at (150, -10) and is 80×60, so it
    // reaches 30 px past the root's right edge and 10 px above its top. Inside PANEL, BOX starts
    // at x -10, left of the panel. The LABEL caption at (-10, 15), 60×20, overlaps BOX. CENTRED
    // sits on the root at (0, 70).
    return element ("Editor",
                    { { "display", "block" }, { "width", 200 }, { "height", 100 }, { "style", object ({ { "background", "#102030" }, { "font-family", "Lato" } }) } },
                    {
                        element ("Component",
                                 { { "id", "PANEL" }, { "display", "block" }, { "x", 150 }, { "y", -10 }, { "width", 80 }, { "height", 60 }, { "style", object ({ { "background", "rgba(0, 0, 0, 0.200)" }, { "border-radius", 8 } }) } },
                                 {
                                     element ("Component", { { "id", "BOX" }, { "x", -10 }, { "y", 20 }, { "width", 40 }, { "height", 30 } }),
                                     element ("Text", { { "text", "LABEL" }, { "x", -10 }, { "y", 15 }, { "width", 60 }, { "height", 20 }, { "justification", "left" }, { "style", object ({ { "foreground", "#FFFFFFFF" }, { "font-size", 10 }, { "font-style", "bold" } }) } }),
                                 }),
                        element ("Text", { { "text", "CENTRED" }, { "x", 0 }, { "y", 70 }, { "width", 100 }, { "height", 20 }, { "justification", "centred" } }),
                    });
}
} // namespace

TEST (Interpreter, EveryElementBecomesAComponentInItsParentsBox)
{
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (smallView());
    ASSERT_NE (view, nullptr);

    auto root = view->getComponent();
    // The Editor root becomes a box component at (0, 0), because the root gives no x or y.
    ASSERT_NE (dynamic_cast<jive::BoxComponent*> (root.get()), nullptr);
    EXPECT_EQ (root->getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
    ASSERT_EQ (root->getNumChildComponents(), 2);
    ASSERT_EQ (view->getChildren().size(), 2u);

    // Item children follow document order, the same order as the component children checked just
    // above.
    auto& panelItem = *view->getChildren()[0];
    auto* panel = dynamic_cast<jive::BoxComponent*> (panelItem.getComponent().get());
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (root->getChildComponent (0), panel);
    EXPECT_EQ (panel->getComponentID(), "PANEL");
    // Negative positions and boxes past the parent's edge stay as described.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (150, -10, 80, 60));
    EXPECT_EQ (panel->getBorderRadius(), 8.0f);
    ASSERT_EQ (panel->getBackground().getStops().size(), 1u);
    // In rgba, alpha 0.200 × 255 = 51 = 0x33, so the single stop is 0x33000000.
    EXPECT_EQ (panel->getBackground().getStops()[0].colour, juce::Colour (0x33000000));

    // Children in document order: the caption, described later, lies in front of the box.
    ASSERT_EQ (panel->getNumChildComponents(), 2);
    auto* box = panel->getChildComponent (0);
    auto* label = dynamic_cast<jive::TextComponent*> (panel->getChildComponent (1));
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (-10, 20, 40, 30));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (-10, 15, 60, 20));
    EXPECT_EQ (label->getText(), "LABEL");
    EXPECT_EQ (label->getColour(), juce::Colours::white);
    // "left" maps to centredLeft, so the text is also centred vertically.
    EXPECT_EQ (label->getJustification(), juce::Justification::centredLeft);
    // The family comes from the root, size and weight from the caption's own style.
    EXPECT_EQ (label->getFont().getTypefacePtr().get(), Zelto::Typography::latoBold().get());
    // The height in points equals the caption's font-size of 10, not a line height.
    EXPECT_NEAR (label->getFont().getHeightInPoints(), 10.0f, 0.01f);

    auto* centred = dynamic_cast<jive::TextComponent*> (root->getChildComponent (1));
    ASSERT_NE (centred, nullptr);
    EXPECT_EQ (centred->getJustification(), juce::Justification::centred);
    EXPECT_EQ (centred->getColour(), juce::Colours::black) << "no foreground given";
    // The family comes from the root and there is no bold here, so the regular face is chosen.
    EXPECT_EQ (centred->getFont().getTypefacePtr().get(), Zelto::Typography::latoRegular().get());

    // Every created component is expected to be visible, so none of them needs a separate
    // setVisible call.
    for (auto* component : { root.get(), (juce::Component*) panel, box, (juce::Component*) label, (juce::Component*) centred })
        EXPECT_TRUE (component->isVisible());
}

TEST (Interpreter, EachItemKeepsItsPartOfTheDescription)
{
    auto tree = smallView();
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (tree);
    ASSERT_NE (view, nullptr);

    // ValueTree equality compares the underlying shared object, so this checks that the item keeps
    // the very tree it was given, not a copy of it.
    EXPECT_EQ (view->getState(), tree);
    EXPECT_EQ (view->getChildren()[0]->getState(), tree.getChild (0));
    EXPECT_EQ (view->getChildren()[0]->getID(), juce::Identifier ("PANEL"));
    // There is no id property, so the item's Identifier is invalid rather than an empty name.
    EXPECT_FALSE (view->getChildren()[1]->getID().isValid()) << "a caption has no id";
}

TEST (Interpreter, CaptionsLetClicksThroughToWhatLiesBeneath)
{
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (smallView());
    ASSERT_NE (view, nullptr);
    auto* root = view->getComponent().get();
    // Coordinates traced: root point (155, 10) is panel-local (5, 20) and box-local (15, 0). That
    // lies inside the 40×30 box and under the caption's (-10, 15) 60×20 area. Root point (185, 10)
    // is panel-local (35, 20), past the box's right edge at 30. Root point (145, 15) is left of
    // the panel's x of 150.
    auto* box = jive::findItemWithID (*view, "BOX")->getComponent().get();
    auto* panel = jive::findItemWithID (*view, "PANEL")->getComponent().get();

    // (155, 10) on the root lies under the caption and on the box.
    EXPECT_EQ (root->getComponentAt (155, 10), box);
    // Under the caption beside the box: the panel.
    EXPECT_EQ (root->getComponentAt (185, 10), panel);
    // The centred caption at the bottom lies on the root alone.
    EXPECT_EQ (root->getComponentAt (50, 80), root);
    // The box reaches left of the panel, but nothing outside a parent's box takes clicks.
    EXPECT_EQ (root->getComponentAt (145, 15), root);
}

TEST (Interpreter, InvalidTreesAndUnknownElementsGiveNothing)
{
    jive::Interpreter interpreter;

    // A default-constructed ValueTree is invalid and yields null.
    EXPECT_EQ (interpreter.interpret (juce::ValueTree()), nullptr);
    // "Button" is not one of the three known element types, so even the root is refused.
    EXPECT_EQ (interpreter.interpret (element ("Button", { { "width", 10 }, { "height", 10 } })), nullptr);

    auto deep = smallView();
    // A "Slider" nested two levels down makes the whole interpretation fail, not just the branch
    // it sits in.
    deep.getChild (0).getChild (0).appendChild (element ("Slider", { { "id", "S" } }), nullptr);
    EXPECT_EQ (interpreter.interpret (deep), nullptr);

    // Element types are matched exactly.
    EXPECT_EQ (interpreter.interpret (element ("editor", {})), nullptr);

    // Any of the three types can be the root.
    EXPECT_NE (interpreter.interpret (element ("Component", { { "width", 10 } })), nullptr);
    // A Text element works as a root too, even with no width or height.
    EXPECT_NE (interpreter.interpret (element ("Text", { { "text", "A" } })), nullptr);
}

TEST (Interpreter, MissingOrOddSizesGiveEmptyBoxes)
{
    jive::Interpreter interpreter;
    // Odd values traced: x given as the text "12" reads as 12. A y of 1e300 ends at 1000000. A
    // width of -5 becomes 0. A height of 2.6 rounds to 3. The root has no size properties and so
    // gets an empty rectangle.
    auto view = interpreter.interpret (element ("Editor", {}, { element ("Component", { { "id", "A" }, { "x", "12" }, { "y", 1.0e300 }, { "width", -5 }, { "height", 2.6 } }) }));
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getComponent()->getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (jive::findItemWithID (*view, "A")->getComponent()->getBounds(), juce::Rectangle<int> (12, 1000000, 0, 3));
}

TEST (Interpreter, FindItemWithIdSearchesTheWholeTreeInDocumentOrder)
{
    auto tree = smallView();
    // This second BOX comes after PANEL in document order, so PANEL's own BOX must be the one
    // found.
    tree.appendChild (element ("Component", { { "id", "BOX" }, { "width", 1 } }), nullptr);
    // Giving the root an id shows that the search also checks the item it starts from.
    tree.setProperty ("id", "ROOT", nullptr);

    jive::Interpreter interpreter;
    auto view = interpreter.interpret (tree);
    ASSERT_NE (view, nullptr);

    EXPECT_EQ (jive::findItemWithID (*view, "ROOT"), view.get());
    EXPECT_EQ (jive::findItemWithID (*view, "PANEL"), view->getChildren()[0].get());
    // The first in document order wins.
    EXPECT_EQ (jive::findItemWithID (*view, "BOX"), view->getChildren()[0]->getChildren()[0].get());
    EXPECT_EQ (jive::findItemWithID (*view, "NOWHERE"), nullptr);
    // An invalid Identifier matches nothing, not even the items that have no id.
    EXPECT_EQ (jive::findItemWithID (*view, juce::Identifier()), nullptr);
    // The search starts at CENTRED, which has no children, so PANEL, a sibling, is not found.
    EXPECT_EQ (jive::findItemWithID (*view->getChildren()[1], "PANEL"), nullptr) << "only the given item and below";
}

TEST (Interpreter, TheItemOwnsItsComponents)
{
    juce::Component window;
    // Declared outside the inner scope so that it outlives the view.
    std::shared_ptr<juce::Component> held;

    {
        jive::Interpreter interpreter;
        auto view = interpreter.interpret (smallView());
        ASSERT_NE (view, nullptr);

        // One component per item, shared with whoever asks for it.
        EXPECT_EQ (view->getComponent(), view->getComponent());
        // Only the root's component goes into the window; its descendants come along as its
        // children.
        window.addAndMakeVisible (*view->getComponent());
        // Takes a shared reference to the nested BOX component, still inside the panel at this
        // point.
        held = jive::findItemWithID (*view, "BOX")->getComponent();
        EXPECT_EQ (window.getNumChildComponents(), 1);
    }

    // Destroying the view takes its root out of the window; a component someone still holds
    // outlives it, detached.
    EXPECT_EQ (window.getNumChildComponents(), 0);
    ASSERT_NE (held, nullptr);
    EXPECT_EQ (held->getParentComponent(), nullptr);
}

TEST (Interpreter, AParentItemTakesTheNewComponentAndPassesItsTextStyleOn)
{
    jive::Interpreter interpreter;
    auto view = interpreter.interpret (smallView());
    ASSERT_NE (view, nullptr);
    auto* panel = jive::findItemWithID (*view, "PANEL");

    // Passing PANEL's item as the parent appends the new Text component to PANEL's component.
    auto extra = interpreter.interpret (element ("Text", { { "text", "MORE" }, { "width", 30 }, { "height", 10 } }), panel);
    ASSERT_NE (extra, nullptr);
    EXPECT_EQ (extra->getComponent()->getParentComponent(), panel->getComponent().get());
    // PANEL already has BOX and LABEL, so the new caption lands at index 2.
    EXPECT_EQ (panel->getComponent()->getChildComponent (2), extra->getComponent().get());

    auto* text = dynamic_cast<jive::TextComponent*> (extra->getComponent().get());
    ASSERT_NE (text, nullptr);
    // PANEL sets no font, so the family reaches the caption from the root through PANEL. With no
    // bold set, the regular face is used.
    EXPECT_EQ (text->getFont().getTypefacePtr().get(), Zelto::Typography::latoRegular().get()) << "the family set on the root";

    // Dropping the returned item removes its component from PANEL again, back to two children.
    extra.reset();
    EXPECT_EQ (panel->getComponent()->getNumChildComponents(), 2);
}
