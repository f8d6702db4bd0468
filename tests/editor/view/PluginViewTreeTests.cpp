/*
 * Checks the ValueTree that createPluginView returns, without rendering it. Every element is
 * checked against the PluginViewTable rows for type, parent, property names in order, value kinds
 * and values, and style objects, and the counts of element types and ids are checked too. It
 * verifies that each container can be found after interpretation, that no two elements share a
 * style object, and that themes change only the two gradient stops. The pv colour helpers are
 * tested as well, including shadow text that keeps its decimal point under a decimal-comma locale.
 * flatten numbers elements in document order to match Row::number, and collectDifferences walks
 * two trees and records the path of each place they differ.
 */
#include "PluginViewTable.h"
#include "editor/jive/Jive.h"
#include "editor/view/PluginView.h"
#include "editor/view/ViewStyles.h"
#include "support/DecimalCommaLocale.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace
{
using namespace PluginViewTable;

// The exact background text the header and both panels must carry, with three decimals and a
// decimal point.
const juce::String shadow = "rgba(0, 0, 0, 0.200)";

// Every element in document order, each with the number of its parent's row (0 for the root).
void flatten (const juce::ValueTree& element, int parent, std::vector<std::pair<juce::ValueTree, int>>& out)
{
    // The element is pushed before its children, so its position becomes their parent number. The
    // root gets 1, and its first child records parent 1.
    out.push_back ({ element, parent });
    const auto number = (int) out.size();

    for (const auto& child : element)
        flatten (child, number, out);
}

std::vector<std::pair<juce::ValueTree, int>> elementsOf (const juce::ValueTree& root)
{
    std::vector<std::pair<juce::ValueTree, int>> elements;
    flatten (root, 0, elements);
    return elements;
}

// Kept in stored order, so comparing the arrays also checks the order of the properties.
juce::StringArray propertyNames (const juce::ValueTree& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumProperties(); ++i)
        names.add (element.getPropertyName (i).toString());

    return names;
}

// Gives an empty array for a var that holds no object.
juce::StringArray entryNames (const juce::var& object)
{
    juce::StringArray names;

    if (auto* dynamic = object.getDynamicObject())
        for (const auto& entry : dynamic->getProperties())
            names.add (entry.name.toString());

    return names;
}

// The property names, in order, that the design gives each kind of element.
juce::StringArray expectedPropertyNames (const Row& row)
{
    // The root carries no id, x or y.
    if (juce::String (row.type) == "Editor")
        return { "display", "width", "height", "style" };

    if (juce::String (row.type) == "Text")
        return { "text", "x", "y", "width", "height", "justification", "style" };

    if (row.block)
    {
        juce::StringArray names { "id", "display", "x", "y", "width", "height" };

        if (row.style != StyleKind::none)
            names.add ("style");

        return names;
    }

    // Plain boxes carry neither display nor style.
    return { "id", "x", "y", "width", "height" };
}

void expectString (const juce::var& value, const char* expected, const juce::String& what)
{
    EXPECT_TRUE (value.isString()) << what;
    EXPECT_EQ (value.toString(), juce::String (expected)) << what;
}

void expectInteger (const juce::var& value, int expected, const juce::String& what)
{
    // isInt rejects doubles and 64-bit integers, so 10.0 or an int64 10 fails here even though the
    // value compares equal.
    EXPECT_TRUE (value.isInt()) << what << " is not a 32-bit integer";
    EXPECT_EQ ((int) value, expected) << what;
}

void expectStyle (const juce::var& style, StyleKind kind, const ThemeStops& stops)
{
    // A plain DynamicObject is not enough; the style must be a jive::Object.
    ASSERT_NE (dynamic_cast<jive::Object*> (style.getDynamicObject()), nullptr) << "not a jive::Object";

    switch (kind)
    {
        case StyleKind::window:
        {
            EXPECT_EQ (entryNames (style), (juce::StringArray { "background", "font-family" }));
            expectString (style["font-family"], "Lato", "font-family");

            const auto& gradient = style["background"];
            ASSERT_NE (dynamic_cast<jive::Object*> (gradient.getDynamicObject()), nullptr);
            EXPECT_EQ (entryNames (gradient), (juce::StringArray { "gradient", "orientation", "stops" }));
            expectString (gradient["gradient"], "linear", "gradient");
            expectString (gradient["orientation"], "vertical", "orientation");

            const auto& stopsObject = gradient["stops"];
            ASSERT_NE (dynamic_cast<jive::Object*> (stopsObject.getDynamicObject()), nullptr);
            // The stop keys are the strings "0.0" and "1.0", not numbers.
            EXPECT_EQ (entryNames (stopsObject), (juce::StringArray { "0.0", "1.0" }));
            expectString (stopsObject["0.0"], stops.top, "top colour");
            expectString (stopsObject["1.0"], stops.base, "base colour");
            break;
        }
        case StyleKind::header:
            EXPECT_EQ (entryNames (style), (juce::StringArray { "background" }));
            expectString (style["background"], shadow.toRawUTF8(), "header background");
            break;
        case StyleKind::panel:
            EXPECT_EQ (entryNames (style), (juce::StringArray { "background", "border-radius" }));
            expectString (style["background"], shadow.toRawUTF8(), "panel background");
            expectInteger (style["border-radius"], 8, "border-radius");
            break;
        case StyleKind::controlCaption:
            EXPECT_EQ (entryNames (style), (juce::StringArray { "foreground", "font-size" }));
            expectString (style["foreground"], "#FFFFFFFF", "foreground");
            expectInteger (style["font-size"], 10, "font-size");
            break;
        case StyleKind::panelTitle:
            EXPECT_EQ (entryNames (style), (juce::StringArray { "foreground", "font-size", "font-style" }));
            expectString (style["foreground"], "#FFFFFFFF", "foreground");
            expectInteger (style["font-size"], 14, "font-size");
            expectString (style["font-style"], "bold", "font-style");
            break;
        case StyleKind::none:
            // FAIL returns from this function, so nothing follows it.
            FAIL() << "a style where the design has none";
    }
}

// Where two descriptions differ: element types, property names and their order, value kinds and
// values, style objects entry by entry.
void collectDifferences (const juce::var& a, const juce::var& b, const juce::String& path, juce::StringArray& out)
{
    // Objects are compared by entry names and then recursively entry by entry; anything else is
    // compared by kind and text.
    auto* objectA = a.getDynamicObject();
    auto* objectB = b.getDynamicObject();

    if (objectA != nullptr || objectB != nullptr)
    {
        // A missing object or a different set or order of entries is recorded once, without
        // descending.
        if (objectA == nullptr || objectB == nullptr || entryNames (a) != entryNames (b))
        {
            out.add (path);
            return;
        }

        for (const auto& entry : objectA->getProperties())
            collectDifferences (entry.value, objectB->getProperty (entry.name), path + "." + entry.name.toString(), out);

        return;
    }

    // The kind flags catch values whose text agrees: an int 8 against the string "8" is still
    // recorded.
    if (a.isInt() != b.isInt() || a.isString() != b.isString() || a.isVoid() != b.isVoid() || a.toString() != b.toString())
        out.add (path);
}

void collectDifferences (const juce::ValueTree& a, const juce::ValueTree& b, const juce::String& path, juce::StringArray& out)
{
    // A different type, property list or child count is recorded at this path, and the subtree is
    // not compared further.
    if (a.getType() != b.getType() || propertyNames (a) != propertyNames (b) || a.getNumChildren() != b.getNumChildren())
    {
        out.add (path);
        return;
    }

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        collectDifferences (a[name], b[name], path + "/" + name.toString(), out);
    }

    for (int i = 0; i < a.getNumChildren(); ++i)
        collectDifferences (a.getChild (i), b.getChild (i), path + "/" + juce::String (i), out);
}

// Sets the parameter's theme before each test and resets to theme 0 afterwards.
class UnderTheme : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { ThemeManager::getInstance().setTheme (GetParam()); }
    void TearDown() override { ThemeManager::getInstance().setTheme (0); }
};

std::string themeName (const ::testing::TestParamInfo<int>& info)
{
    return ThemeManager::kThemes[info.param].name;
}
} // namespace

TEST_P (UnderTheme, EveryElementIsAsDesigned)
{
    const auto& stops = themeStops[GetParam()];
    // Guards against the table's theme order drifting from ThemeManager's.
    ASSERT_EQ (juce::String (ThemeManager::getInstance().getCurrentTheme().name), stops.theme);

    const auto elements = elementsOf (createPluginView());
    ASSERT_EQ (elements.size(), std::size (rows));

    for (const auto& row : rows)
    {
        const auto& [element, parent] = elements[(size_t) row.number - 1];
        const juce::String what = juce::String ("element ") + juce::String (row.number) + " " + row.idOrText;
        SCOPED_TRACE (what);

        EXPECT_EQ (element.getType().toString(), juce::String (row.type));
        EXPECT_EQ (parent, row.parent);
        EXPECT_EQ (propertyNames (element), expectedPropertyNames (row));

        const bool isRoot = row.parent == 0;
        const bool isCaption = juce::String (row.type) == "Text";

        if (isCaption)
        {
            expectString (element["text"], row.idOrText, "text");
            expectString (element["justification"], row.justification, "justification");
        }
        else if (! isRoot)
        {
            expectString (element["id"], row.idOrText, "id");
        }

        // The root has no x or y to check.
        if (! isRoot)
        {
            expectInteger (element["x"], row.x, "x");
            expectInteger (element["y"], row.y, "y");
        }

        expectInteger (element["width"], row.width, "width");
        expectInteger (element["height"], row.height, "height");

        if (row.block)
            expectString (element["display"], "block", "display");

        if (row.style != StyleKind::none)
            expectStyle (element["style"], row.style, stops);
    }
}

TEST_P (UnderTheme, TwoCallsGiveEqualTreesWithNewStyleObjects)
{
    auto first = createPluginView();
    auto second = createPluginView();

    juce::StringArray differences;
    collectDifferences (first, second, "", differences);
    EXPECT_TRUE (differences.isEmpty()) << differences.joinIntoString (", ");

    // Equal trees, but each call builds its own root style object.
    EXPECT_NE (first["style"].getDynamicObject(), second["style"].getDynamicObject());
}

INSTANTIATE_TEST_SUITE_P (PluginView, UnderTheme, ::testing::Values (0, 1, 2), themeName);

TEST (PluginView, HoldsOneEditorThirtyBoxesAndSeventeenCaptions)
{
    std::map<juce::String, int> countByType;
    std::set<juce::String> ids;
    int idCount = 0;

    for (const auto& [element, parent] : elementsOf (createPluginView()))
    {
        ++countByType[element.getType().toString()];

        // Only boxes should carry ids; the caption check below enforces this for Text.
        if (element.hasProperty ("id"))
        {
            ++idCount;
            ids.insert (element["id"].toString());
        }

        if (element.hasType ("Text"))
        {
            EXPECT_FALSE (element.hasProperty ("id")) << element["text"].toString();
        }
    }

    EXPECT_EQ (countByType["Editor"], 1);
    EXPECT_EQ (countByType["Component"], 30);
    EXPECT_EQ (countByType["Text"], 17);
    // Fails if any element type other than these three appears.
    EXPECT_EQ (countByType.size(), 3u);

    EXPECT_EQ (idCount, 30);
    // Thirty ids with thirty distinct values means no id is repeated.
    EXPECT_EQ (ids.size(), 30u) << "an id is used twice";
}

TEST (PluginView, EveryContainerIsFoundOnceAfterInterpretation)
{
    const auto tree = createPluginView();

    jive::Interpreter interpreter;
    auto view = interpreter.interpret (tree);
    ASSERT_NE (view, nullptr);

    std::set<juce::String> containers;

    // Captions have no id, so they give an empty string, which does not end with "_CONTAINER".
    for (const auto& [element, parent] : elementsOf (tree))
        if (element["id"].toString().endsWith ("_CONTAINER"))
            containers.insert (element["id"].toString());

    // The table's container list must match exactly the ids in the tree that end with
    // "_CONTAINER".
    EXPECT_EQ (containers, std::set<juce::String> (std::begin (containerIds), std::end (containerIds)));

    for (const char* id : containerIds)
    {
        SCOPED_TRACE (id);
        const auto matches = std::count_if (std::begin (rows), std::end (rows), [id] (const Row& row)
                                            { return juce::String (row.idOrText) == id && juce::String (row.type) == "Component"; });
        ASSERT_EQ (matches, 1);

        auto* item = jive::findItemWithID (*view, juce::Identifier (id));
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->getState()["id"].toString(), juce::String (id));
        ASSERT_NE (item->getComponent(), nullptr);
        // The interpreter must add nothing inside a container, because the editor places its own
        // control there.
        EXPECT_EQ (item->getComponent()->getNumChildComponents(), 0) << "a container holds nothing before the editor fills it";
    }
}

TEST (PluginView, EveryCaptionHasAStyleObjectOfItsOwn)
{
    // Collected by pointer, so two elements sharing one object count once in the set.
    std::set<juce::DynamicObject*> styles;
    int styled = 0;

    for (const auto& [element, parent] : elementsOf (createPluginView()))
        if (auto* style = element["style"].getDynamicObject())
        {
            ++styled;
            styles.insert (style);
        }

    // The root, the header, the two panels and the seventeen captions.
    EXPECT_EQ (styled, 21);
    EXPECT_EQ (styles.size(), 21u) << "two elements share a style object";

    // Each call of a style helper gives a new object nobody else holds.
    auto* first = pv::controlLabelStyle();
    // Each pointer is wrapped in a var so that the objects are owned; a reference count of 1 then
    // shows the helper kept no reference of its own.
    juce::var owner (first);
    auto* second = pv::controlLabelStyle();
    juce::var otherOwner (second);
    EXPECT_NE (first, second);
    EXPECT_EQ (first->getReferenceCount(), 1);
}

TEST (PluginView, ThemesDifferOnlyInTheGradientStops)
{
    auto& themes = ThemeManager::getInstance();
    themes.setTheme (0);
    // The tree is built under theme 0 and compared with trees built under themes 1 and 2.
    auto classic = createPluginView();

    for (int other : { 1, 2 })
    {
        themes.setTheme (other);
        juce::StringArray differences;
        collectDifferences (classic, createPluginView(), "", differences);
        // Only the two stop entries may differ; any other path in the list fails the test.
        EXPECT_EQ (differences, (juce::StringArray { "/style.background.stops.0.0", "/style.background.stops.1.0" }))
            << ThemeManager::kThemes[other].name;
    }

    // Restores theme 0, since this test sets themes without a fixture to reset them.
    themes.setTheme (0);
}

TEST (PluginViewColours, GradientTopColourBrightensEachChannelBy5Percent)
{
    struct Case
    {
        juce::uint8 channel, expected;
    };

    // The single-precision product lands just above the whole number for 3, 24, 45, 66, 87 and
    // 108, so these keep the lower value.
    const Case cases[] = { { 0, 12 }, { 3, 14 }, { 24, 34 }, { 45, 54 }, { 66, 74 }, { 87, 94 }, { 108, 114 }, { 255, 255 } };

    for (auto c : cases)
    {
        // Grey inputs put the same value through each channel, so one expected value covers all
        // three.
        auto top = pv::gradientTopColour (juce::Colour (c.channel, c.channel, c.channel));
        EXPECT_EQ (top.getRed(), c.expected) << (int) c.channel;
        EXPECT_EQ (top.getGreen(), c.expected) << (int) c.channel;
        EXPECT_EQ (top.getBlue(), c.expected) << (int) c.channel;
        EXPECT_EQ (top.getAlpha(), 255);
    }

    // Mixed channels are brightened independently and written as "#RRGGBB".
    EXPECT_EQ (pv::hexColourText (pv::gradientTopColour (juce::Colour (0, 255, 3))), "#0CFF0E");
    // Alpha 0x80 is dropped from the text.
    EXPECT_EQ (pv::hexColourText (juce::Colour (0x80097AC0)), "#097AC0") << "no alpha in the text";

    // Ties the table to ThemeManager: each base colour's text, and the top derived from it, must
    // match the table's strings.
    for (int i = 0; i < ThemeManager::numThemes; ++i)
    {
        auto base = ThemeManager::kThemes[i].getBackgroundColour();
        EXPECT_EQ (pv::hexColourText (base), themeStops[i].base);
        EXPECT_EQ (pv::hexColourText (pv::gradientTopColour (base)), themeStops[i].top);
    }
}

// A host in a German or French locale makes printf-style formatting write "0,200"; the shadow
// colour must keep its decimal point, or it reads as five numbers and the shading vanishes.
TEST (PluginViewColours, ShadowColourKeepsItsDecimalPointUnderADecimalCommaLocale)
{
    ScopedDecimalCommaLocale locale;

    if (! locale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma (scripts/install-deps.sh installs the locale sources)";

    // Confirms that the locale really reaches printf-style formatting; otherwise the check below
    // would pass without testing anything.
    ASSERT_EQ (juce::String::formatted ("%.3f", 0.2), "0,200") << "the locale does not reach the formatting";

    EXPECT_EQ (pv::shadowColourText(), shadow);

    int shadows = 0;

    for (const auto& [element, parent] : elementsOf (createPluginView()))
    {
        const auto id = element["id"].toString();

        // The three elements styled with the shadow, matched by id.
        if (id == "PLUGIN_HEADER" || id == "LFO_PANEL" || id == "OPTO_PANEL")
        {
            EXPECT_EQ (element["style"]["background"].toString(), shadow) << id;
            ++shadows;
        }
    }

    // All three must be found, so a renamed id cannot let the test pass with fewer checks.
    EXPECT_EQ (shadows, 3);
}
