#include "PluginViewTable.h"
#include "editor/jive/Jive.h"
#include "editor/jive/TextComponent.h"
#include "editor/view/PluginView.h"
#include "ui/Typography.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace PluginViewTable;

void flatten (jive::GuiItem& item, std::vector<jive::GuiItem*>& out)
{
    out.push_back (&item);

    for (const auto& child : item.getChildren())
        flatten (*child, out);
}

// The interpreted view with a stand-in control filling each container, as the editor places
// its controls.
class InterpretedView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = interpreter.interpret (createPluginView());
        ASSERT_NE (view, nullptr);
        root = view->getComponent().get();
        flatten (*view, items);
        ASSERT_EQ (items.size(), std::size (rows));
    }

    void fillContainers()
    {
        for (const char* id : containerIds)
        {
            auto* container = jive::findItemWithID (*view, juce::Identifier (id))->getComponent().get();
            auto& control = controls.emplace_back (std::make_unique<juce::Component> (juce::String (id) + " control"));
            container->addAndMakeVisible (*control);
            control->setBounds (container->getLocalBounds());
        }
    }

    static juce::String nameOf (juce::Component* component)
    {
        if (component == nullptr)
            return "nothing";

        return component->getName().isNotEmpty() ? component->getName() : component->getComponentID().isNotEmpty() ? component->getComponentID()
                                                                                                                   : "root";
    }

    juce::String componentAt (juce::Point<int> canvasPoint) const { return nameOf (root->getComponentAt (canvasPoint)); }

    jive::Interpreter interpreter;
    std::unique_ptr<jive::GuiItem> view;
    juce::Component* root = nullptr;
    std::vector<jive::GuiItem*> items;
    std::vector<std::unique_ptr<juce::Component>> controls; // destroyed before the view, as in the editor
};
} // namespace

TEST_F (InterpretedView, EveryBoxLiesOnTheCanvasWhereTheDesignPutsIt)
{
    EXPECT_EQ (root->getBounds(), juce::Rectangle<int> (0, 0, 640, 740));

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.number) + " " + row.idOrText);
        auto* item = items[(size_t) row.number - 1];
        auto* component = item->getComponent().get();

        const juce::Rectangle<int> expected (row.canvasX, row.canvasY, row.width, row.height);
        EXPECT_EQ (root->getLocalArea (component, component->getLocalBounds()), expected);
        EXPECT_TRUE (component->isVisible());

        if (row.parent != 0)
        {
            auto* parent = items[(size_t) row.parent - 1]->getComponent().get();
            ASSERT_EQ (component->getParentComponent(), parent);
            // Document order is the children's order, so later siblings lie in front.
            const auto& siblings = items[(size_t) row.parent - 1]->getChildren();
            const auto index = std::find_if (siblings.begin(), siblings.end(), [item] (const auto& s)
                                             { return s.get() == item; })
                               - siblings.begin();
            EXPECT_EQ (parent->getIndexOfChildComponent (component), index);
        }
    }
}

TEST_F (InterpretedView, CaptionsDrawTheirTextInLato)
{
    for (const auto& row : rows)
    {
        if (juce::String (row.type) != "Text")
            continue;

        SCOPED_TRACE (row.idOrText);
        auto* caption = dynamic_cast<jive::TextComponent*> (items[(size_t) row.number - 1]->getComponent().get());
        ASSERT_NE (caption, nullptr);

        EXPECT_EQ (caption->getText(), juce::String (row.idOrText));
        EXPECT_EQ (caption->getColour(), juce::Colours::white);
        EXPECT_EQ (caption->getJustification(), juce::String (row.justification) == "left" ? juce::Justification::centredLeft : juce::Justification::centred);

        const bool title = row.style == StyleKind::panelTitle;
        const auto expectedFace = title ? Zelto::Typography::latoBold() : Zelto::Typography::latoRegular();
        EXPECT_EQ (caption->getFont().getTypefacePtr().get(), expectedFace.get());
        EXPECT_NEAR (caption->getFont().getHeightInPoints(), title ? 14.0f : 10.0f, 0.01f);
        bool takesClicks = true, childrenTakeClicks = true;
        caption->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_FALSE (takesClicks) << "a caption takes clicks";
    }
}

// A click on a caption reaches what lies beneath it; where boxes overlap, the later one in the
// description takes the click; nothing outside its parent's box can be clicked.
TEST_F (InterpretedView, ClicksReachTheControlBeneath)
{
    fillContainers();

    struct Case
    {
        int x, y;
        const char* expected;
    };

    const Case cases[] = {
        { 20, 20, "HAMBURGER_CONTAINER control" },
        { 600, 20, "OVERSAMPLING_CONTAINER control" },
        { 300, 45, "PLUGIN_HEADER" },
        { 228, 74, "CUTOFF_CONTAINER control" }, // under the "CUTOFF" caption
        { 228, 66, "COL_FC_MIX" }, // the caption alone, above the container
        { 320, 280, "OTAJFET_CONTAINER control" }, // in front of the cutoff container
        { 200, 280, "CUTOFF_CONTAINER control" },
        { 530, 110, "DRY_WET_CONTAINER control" }, // in front of the resonance container
        { 470, 150, "RESONANCE_CONTAINER control" },
        { 470, 275, "COL_Q_SLOPE" }, // the "RESONANCE" caption
        { 200, 340, "FILTER_MIX_CONTAINER control" },
        { 100, 340, "PLUGIN_BODY" }, // the filter mix box, but outside its column's box
        { 40, 355, "INPUT_COL" }, // the "INPUT" caption
        { 40, 395, "MOD_SECTION" }, // inside the input column's box, below the body
        { 100, 500, "LFO_SYNC_CONTAINER control" },
        { 100, 600, "WAVEFORM_CONTAINER control" },
        { 238, 480, "LFO_SPEED_CONTAINER control" },
        { 238, 690, "LFO_INTENSITY_CONTAINER control" }, // under the LFO "INTENSITY" caption
        { 25, 600, "LFO_PANEL" },
        { 10, 600, "MOD_SECTION" },
        { 400, 425, "OPTO_PANEL" }, // the "OPTO FOLLOWER" title
        { 570, 420, "SC_SOURCE_CONTAINER control" },
        { 400, 520, "ENV_ATTACK_CONTAINER control" },
        { 530, 455, "OPTO_PANEL" }, // the "RELEASE" caption, above its container
        { 530, 520, "ENV_RELEASE_CONTAINER control" },
        { 400, 690, "ENV_SENSITIVITY_CONTAINER control" }, // under the "SENS" caption
        { 530, 690, "ENV_INTENSITY_CONTAINER control" },
        { 600, 200, "OUTPUT_CONTAINER control" },
        { 630, 735, "MOD_SECTION" },
    };

    for (auto c : cases)
        EXPECT_EQ (componentAt ({ c.x, c.y }), juce::String (c.expected)) << "at " << c.x << ", " << c.y;
}

// The editor shows the view through a scale transform on the root; clicks in window pixels
// land on the control under the design point.
TEST_F (InterpretedView, ScaledRootMapsWindowPixelsToDesignUnits)
{
    fillContainers();

    juce::Component window;
    window.setBounds (0, 0, 320, 370);
    window.setVisible (true);
    window.addAndMakeVisible (*root);
    root->setTransform (juce::AffineTransform::scale (0.5f));
    root->setBounds (0, 0, 640, 740);

    EXPECT_EQ (nameOf (window.getComponentAt (10, 10)), "HAMBURGER_CONTAINER control");
    EXPECT_EQ (nameOf (window.getComponentAt (300, 10)), "OVERSAMPLING_CONTAINER control");
    EXPECT_EQ (nameOf (window.getComponentAt (265, 55)), "DRY_WET_CONTAINER control");
    EXPECT_EQ (nameOf (window.getComponentAt (119, 345)), "LFO_INTENSITY_CONTAINER control");

    auto* cutoff = jive::findItemWithID (*view, "CUTOFF_CONTAINER")->getComponent().get();
    EXPECT_EQ (window.getLocalArea (cutoff, cutoff->getLocalBounds()), juce::Rectangle<int> (54, 35, 120, 120));

    window.removeChildComponent (root);
}
