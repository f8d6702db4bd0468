/*
 * Tests two segmented switches, OversamplingSwitch with three segments and ScSourceSwitch with
 * two, through a shared virtual wrapper so that each parameterised case runs on either one. make
 * builds the wrapped control and sizes it to the container from shapeOf, and every derived
 * coordinate comes from that shape through the segment width s = width / numSegments. Tests then
 * set a selection, install an onChange recorder, and either send synthetic mouse events or render
 * the control to an image and sample its pixels. The look tests switch the ThemeManager
 * singleton's theme before rendering, so each one sets the theme it checks against.
 */
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "support/TestNames.h"
#include "ui/ThemeManager.h"
#include "ui/controls/buttons/OversamplingSwitch.h"
#include "ui/controls/buttons/ScSourceSwitch.h"
#include "ui/controls/buttons/SegmentSwitchLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace
{
// Picks which switch a parameterised case builds; shapeOf, make and nameOf each treat any value
// other than oversampling as scSource.
enum class Kind
{
    oversampling,
    scSource
};

// The two switches share no base class: the tests reach both through this.
struct SegmentSwitch
{
    virtual ~SegmentSwitch() = default;
    virtual juce::Component& component() = 0;
    virtual int selected() const = 0;
    virtual void select (int index) = 0;
    virtual void setOnChange (std::function<void (int)> callback) = 0;
};

// Adapts any switch type that has getSelectedIndex, setSelectedIndex and an assignable onChange
// member; the control is held by value, so it lives exactly as long as the wrapper.
template <typename Switch>
struct Wrapped : SegmentSwitch
{
    juce::Component& component() override { return control; }
    int selected() const override { return control.getSelectedIndex(); }
    void select (int index) override { control.setSelectedIndex (index); }
    void setOnChange (std::function<void (int)> callback) override { control.onChange = std::move (callback); }

    Switch control;
};

// Per-kind geometry the tests compute from: for example 84 / 3 gives s = 28 for oversampling, and
// 88 / 2 gives s = 44 for scSource.
struct Shape
{
    int numSegments;
    int width, height; // the editor's container
    std::vector<const char*> texts;
};

Shape shapeOf (Kind kind)
{
    if (kind == Kind::oversampling)
        return { 3, 84, 34, { "1", "2", "4" } };

    return { 2, 88, 23, { "INT", "EXT" } };
}

// Bounds start at the origin with the container's size, so a press at component x falls into
// segment x / s, the same column layout the renders use.
std::unique_ptr<SegmentSwitch> make (Kind kind)
{
    std::unique_ptr<SegmentSwitch> made;

    if (kind == Kind::oversampling)
        made = std::make_unique<Wrapped<OversamplingSwitch>>();
    else
        made = std::make_unique<Wrapped<ScSourceSwitch>>();

    const auto shape = shapeOf (kind);
    made->component().setBounds (0, 0, shape.width, shape.height);
    return made;
}

const char* nameOf (Kind kind) { return kind == Kind::oversampling ? "Oversampling" : "ScSource"; }

// Black at alpha 77; the expected colour behind unselected segments, and the base of the separator
// blend below.
const juce::Colour background { 0x4D000000 };

// The largest difference in any channel, alpha included.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getAlpha() - b.getAlpha()),
                       std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()) });
}
} // namespace

// Builds the concrete classes directly rather than through make, so these are the defaults before
// any bounds are set; zero children means no segment is a child component.
TEST (SegmentSwitch, StartsAtTheFirstSegmentWithoutCallbackOrTooltip)
{
    OversamplingSwitch oversampling;
    ScSourceSwitch scSource;

    EXPECT_EQ (oversampling.getSelectedIndex(), 0);
    EXPECT_EQ (scSource.getSelectedIndex(), 0);
    EXPECT_FALSE (oversampling.onChange);
    EXPECT_FALSE (scSource.onChange);
    EXPECT_EQ (oversampling.getNumChildComponents(), 0);
    EXPECT_EQ (scSource.getNumChildComponents(), 0);
    EXPECT_TRUE (oversampling.getTooltip().isEmpty());
    EXPECT_TRUE (scSource.getTooltip().isEmpty());
}

TEST (SegmentSwitchLook, InsetsTheSelectionBlockAndPlacesSeparatorsOnSegmentEdges)
{
    using namespace SegmentSwitchLook;

    // s = 28: the block is 0.76 x 28 = 21.28 wide, 0.12 x 28 = 3.36 in from the segment's sides.
    const auto block = selectionBlock (1, 28.0f, 34.0f);
    // Block y is 2 and height 30, so 34 − 2 × 2: it is inset 2 from top and bottom.
    EXPECT_FLOAT_EQ (block.getX(), 28.0f + 3.36f);
    EXPECT_FLOAT_EQ (block.getY(), 2.0f);
    EXPECT_FLOAT_EQ (block.getWidth(), 21.28f);
    EXPECT_FLOAT_EQ (block.getHeight(), 30.0f);

    // The separator before segment 2 sits at 2 × 28 = 56 and spans y 3 to 31, 3 in from each edge
    // of the 34-high switch.
    const auto line = separator (2, 28.0f, 34.0f);
    EXPECT_EQ (line, juce::Line<float> (56.0f, 3.0f, 56.0f, 31.0f));

    // Segment 1 of a 44-wide layout starts at 1 × 44 and takes the full height.
    EXPECT_EQ (segmentBounds (1, 44.0f, 23.0f), juce::Rectangle<float> (44.0f, 0.0f, 44.0f, 23.0f));
}

namespace
{
// The switch is first set to startIndex, then pressed at (x, 10) in component coordinates, and
// must end at expectedIndex.
struct PressCase
{
    Kind kind;
    int startIndex;
    int x;
    int expectedIndex;
};

// Builds the parameter's name, such as OversamplingFrom0AtX28, from kind, start index and x,
// passed through testName before gtest uses it.
void PrintTo (const PressCase& c, std::ostream* os) { *os << testName (juce::String (nameOf (c.kind)) + "From" + juce::String (c.startIndex) + "AtX" + juce::String (c.x)); }
} // namespace

class SegmentSwitchPress : public ::testing::TestWithParam<PressCase>
{
};

// onChange runs once, with the new index already stored, only when the press changed the selection.
TEST_P (SegmentSwitchPress, SelectsTheSegmentUnderThePointer)
{
    const auto& c = GetParam();
    auto control = make (c.kind);
    control->select (c.startIndex);

    std::vector<int> calls;
    std::vector<int> storedDuringCalls;
    // Records both the argument and the index the control reports inside the callback, so
    // storedDuringCalls shows the selection was stored before onChange ran.
    control->setOnChange ([&] (int index)
                          {
                              calls.push_back (index);
                              storedDuringCalls.push_back (control->selected()); });

    SyntheticMouse::press (control->component(), { (float) c.x, 10.0f });

    EXPECT_EQ (control->selected(), c.expectedIndex);

    // A press on the segment that is already selected must not call onChange at all.
    if (c.expectedIndex == c.startIndex)
    {
        EXPECT_TRUE (calls.empty());
    }
    else
    {
        EXPECT_EQ (calls, std::vector<int> { c.expectedIndex });
        EXPECT_EQ (storedDuringCalls, std::vector<int> { c.expectedIndex });
    }

    // Releasing and dragging elsewhere change nothing.
    const auto other = c.x < 20 ? 80.0f : 1.0f;
    SyntheticMouse::dragTo (control->component(), { (float) c.x, 10.0f }, { other, 10.0f });
    SyntheticMouse::release (control->component(), { (float) c.x, 10.0f }, { other, 10.0f });
    EXPECT_EQ (control->selected(), c.expectedIndex);
    // No more than the one callback from the press: the drag and the release added none.
    EXPECT_LE (calls.size(), 1u);
}

// 84 wide: s = 28; 88 wide: s = 44. A press on a boundary selects the segment to its right.
INSTANTIATE_TEST_SUITE_P (
    Boundaries,
    SegmentSwitchPress,
    ::testing::Values (PressCase { Kind::oversampling, 0, 0, 0 },
                       PressCase { Kind::oversampling, 0, 27, 0 },
                       PressCase { Kind::oversampling, 0, 28, 1 },
                       PressCase { Kind::oversampling, 0, 55, 1 },
                       PressCase { Kind::oversampling, 0, 56, 2 },
                       PressCase { Kind::oversampling, 0, 83, 2 },
                       PressCase { Kind::oversampling, 2, 27, 0 },
                       PressCase { Kind::oversampling, 2, 56, 2 },
                       PressCase { Kind::oversampling, 1, 84, 2 },
                       PressCase { Kind::oversampling, 1, 500, 2 },
                       PressCase { Kind::oversampling, 2, -1, 0 },
                       PressCase { Kind::oversampling, 2, -100, 0 },
                       PressCase { Kind::oversampling, 0, -100, 0 },
                       PressCase { Kind::scSource, 0, 0, 0 },
                       PressCase { Kind::scSource, 0, 43, 0 },
                       PressCase { Kind::scSource, 0, 44, 1 },
                       PressCase { Kind::scSource, 0, 87, 1 },
                       PressCase { Kind::scSource, 1, 87, 1 },
                       PressCase { Kind::scSource, 1, 43, 0 },
                       PressCase { Kind::scSource, 0, 88, 1 },
                       PressCase { Kind::scSource, 0, 1000, 1 },
                       PressCase { Kind::scSource, 1, -1, 0 },
                       PressCase { Kind::scSource, 1, -500, 0 }),
    ::testing::PrintToStringParamName());

class SegmentSwitchKind : public ::testing::TestWithParam<Kind>
{
};

namespace
{
// Names instances Oversampling or ScSource.
std::string kindName (const ::testing::TestParamInfo<Kind>& info) { return nameOf (info.param); }
} // namespace

// Selecting through setSelectedIndex must clamp into [0, last] and stay silent. last is 2 for
// oversampling and 1 for scSource.
TEST_P (SegmentSwitchKind, SetSelectedIndexClampsAndNeverCallsOnChange)
{
    auto control = make (GetParam());
    const auto last = shapeOf (GetParam()).numSegments - 1;
    int calls = 0;
    control->setOnChange ([&] (int)
                          { ++calls; });

    // Includes a repeated selection of 1, out-of-range values on each side, and the int extremes,
    // whose clamping must not overflow.
    const std::vector<std::pair<int, int>> cases { { 1, 1 }, { 1, 1 }, { 5, last }, { -1, 0 }, { last, last }, { INT_MIN, 0 }, { INT_MAX, last }, { 0, 0 } };

    for (auto [requested, expected] : cases)
    {
        control->select (requested);
        EXPECT_EQ (control->selected(), expected) << "requested " << requested;
    }

    EXPECT_EQ (calls, 0);
}

// The click at width − 1 (83 or 87) is the last pixel column; onChange is left empty, so the
// selection must update without a callback.
TEST_P (SegmentSwitchKind, FollowsPressesWithoutACallback)
{
    auto control = make (GetParam());
    const auto shape = shapeOf (GetParam());

    SyntheticMouse::click (control->component(), { (float) shape.width - 1.0f, 5.0f });
    EXPECT_EQ (control->selected(), shape.numSegments - 1);
}

// Calls mouseDown directly, with no mouseUp, using the right button with alt and then the middle
// button with shift; each press changes the selection, so two calls show neither button nor
// modifier is ignored.
TEST_P (SegmentSwitchKind, ActsOnEveryButtonAndModifier)
{
    auto control = make (GetParam());
    const auto shape = shapeOf (GetParam());
    int calls = 0;
    control->setOnChange ([&] (int)
                          { ++calls; });

    const juce::Point<float> right { (float) shape.width - 2.0f, 5.0f };
    const juce::Point<float> left { 2.0f, 5.0f };
    const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::altModifier };
    const juce::ModifierKeys middleButton { juce::ModifierKeys::middleButtonModifier | juce::ModifierKeys::shiftModifier };

    control->component().mouseDown (SyntheticMouse::eventAt (control->component(), right, rightButton, right));
    EXPECT_EQ (control->selected(), shape.numSegments - 1);
    control->component().mouseDown (SyntheticMouse::eventAt (control->component(), left, middleButton, left));
    EXPECT_EQ (control->selected(), 0);
    EXPECT_EQ (calls, 2);
}

// A switch without width: a press right of it selects the last segment, as on any switch, and
// one at or left of it the first.
TEST_P (SegmentSwitchKind, APressOnASwitchWithoutWidthSelectsAnEndSegment)
{
    auto control = make (GetParam());
    const auto last = shapeOf (GetParam()).numSegments - 1;
    // setSize keeps the origin and makes the width zero.
    control->component().setSize (0, 20);

    // A press right of the zero-width switch gives last, and one at or left of it gives 0.
    for (auto [x, expected] : { std::pair (0.0f, 0), std::pair (3.0f, last), std::pair (-3.0f, 0) })
    {
        // Reselecting 1 before each press makes a move to either end observable.
        control->select (1);
        SyntheticMouse::press (control->component(), { x, 5.0f });
        EXPECT_EQ (control->selected(), expected) << "at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P (Both,
                          SegmentSwitchKind,
                          ::testing::Values (Kind::oversampling, Kind::scSource),
                          kindName);

namespace
{
// One rendering to check: a switch kind, a theme index into ThemeManager::kThemes, and the
// selected segment.
struct LookCase
{
    Kind kind;
    int theme;
    int selected;
};

void PrintTo (const LookCase& c, std::ostream* os) { *os << nameOf (c.kind) << ThemeManager::kThemes[c.theme].name << "Segment" << c.selected; }
} // namespace

class SegmentSwitchLookInTheme : public ::testing::TestWithParam<LookCase>
{
};

// The selected segment alone shows the white block, inset 0.12 s from its sides and 2 from top and
// bottom, and the accent-coloured text on it; the others show the dark background and dim text.
TEST_P (SegmentSwitchLookInTheme, ShowsTheSelectedBlockAndItsTextInTheAccentColour)
{
    const auto& c = GetParam();
    ThemeManager::getInstance().setTheme (c.theme);
    const auto accent = ThemeManager::kThemes[c.theme].accentColour;
    const auto shape = shapeOf (c.kind);
    // s is 28 for oversampling and 44 for scSource.
    const auto s = (float) shape.width / (float) shape.numSegments;

    auto control = make (c.kind);
    control->select (c.selected);
    const auto image = RenderHelper::renderComponent (control->component(), shape.width, shape.height);

    for (int i = 0; i < shape.numSegments; ++i)
    {
        SCOPED_TRACE ("segment " + juce::String (i));
        const auto x0 = (float) i * s;
        const auto selected = i == c.selected;

        // Just inside the block's top-left and bottom-right corners (0.12 s and 0.88 s across).
        const int blockLeft = (int) std::ceil (x0 + 0.12f * s);
        const int blockRight = (int) std::floor (x0 + 0.88f * s) - 1;
        for (auto [x, y] : { std::pair (blockLeft, 2), std::pair (blockRight, shape.height - 3) })
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, selected ? juce::Colours::white : background, 1)) << x << ", " << y;

        // Between the block and the segment's edges, and above it, only the background.
        for (auto [x, y] : { std::pair (blockLeft - 2, shape.height / 2), std::pair (blockRight + 2, shape.height / 2), std::pair (blockLeft + 3, 0) })
            EXPECT_TRUE (RenderHelper::pixelMatches (image, x, y, background, 1)) << x << ", " << y;

        // The text's most covered pixel: the accent colour itself where the text is selected; the
        // dim white text elsewhere is nowhere near it.
        int nearestToAccent = 255, brightPixels = 0;
        for (int y = 0; y < shape.height; ++y)
            for (int x = (int) std::ceil (x0); x < (int) (x0 + s); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                nearestToAccent = std::min (nearestToAccent, channelDistance (pixel, accent));
                brightPixels += pixel.getBrightness() > 0.5f && pixel.getAlpha() < 200 ? 1 : 0;
            }

        if (selected)
        {
            // Some pixel in the selected segment must be within 24 of the accent in every channel.
            EXPECT_LE (nearestToAccent, 24);
        }
        else
        {
            // Unselected segments keep every pixel more than 60 away from the accent, and show at
            // least 3 dim bright pixels.
            EXPECT_GT (nearestToAccent, 60);
            EXPECT_GE (brightPixels, 3);
        }
    }
}

namespace
{
// One case per theme, kind and segment, so numThemes × (3 + 2) cases in all.
std::vector<LookCase> lookCases()
{
    std::vector<LookCase> cases;

    for (int theme = 0; theme < ThemeManager::numThemes; ++theme)
        for (auto kind : { Kind::oversampling, Kind::scSource })
            for (int i = 0; i < shapeOf (kind).numSegments; ++i)
                cases.push_back ({ kind, theme, i });

    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (EveryIndexInEveryTheme, SegmentSwitchLookInTheme, ::testing::ValuesIn (lookCases()), ::testing::PrintToStringParamName());

TEST (SegmentSwitchLook, DrawsDimSeparatorsBetweenTheSegments)
{
    // 89 wide: s = 44.5, so the 1-wide separator covers exactly the pixel column 44, from y 3 to 20.
    ScSourceSwitch control;
    // Default selection 0 at 89 × 23: the separator is at x 44.5 and, being 1 wide, covers exactly
    // column 44.
    const auto image = RenderHelper::renderComponent (control, 89, 23);

    // White at 0.15 (38.25, so 38) over the black background at 77.
    const auto alpha = 38.0f + 77.0f * (1.0f - 38.0f / 255.0f);
    const auto grey = (juce::uint8) juce::roundToInt (255.0f * 38.0f / alpha);
    const juce::Colour separatorOverBackground (grey, grey, grey, (juce::uint8) juce::roundToInt (alpha));

    // Rows 3 to 19, each compared with a tolerance of 3 for rounding in the blend.
    for (int y = 3; y < 20; ++y)
        EXPECT_TRUE (RenderHelper::pixelMatches (image, 44, y, separatorOverBackground, 3)) << "row " << y;

    // Rows 1 and 21 lie outside the separator's span and show only the background.
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 44, 1, background, 1));
    EXPECT_TRUE (RenderHelper::pixelMatches (image, 44, 21, background, 1));
}
