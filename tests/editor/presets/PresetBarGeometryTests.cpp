/*
 * Tests the PresetBarGeometry functions that lay out the preset bar: a previous arrow, a name area
 * and a next arrow side by side, all scaled from a design height of 34 where scale is 1. A
 * parameterised test steps zoneAt across each boundary at four bar sizes. Two fixed tests pin the
 * separators, arrow points, name area and font height, once at the design size and once at a
 * non-integral scale.
 */
#include "editor/presets/PresetBarGeometry.h"

#include <gtest/gtest.h>

using namespace PresetBarGeometry;

namespace
{
struct ZoneCase
{
    int width, height;
    int arrowPixels; // (int) (26 x height / 34)
};

// Prints a case as width×height, so gtest failure messages show which size failed.
void PrintTo (const ZoneCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class PresetBarZones : public ::testing::TestWithParam<ZoneCase>
{
};
} // namespace

TEST_P (PresetBarZones, SplitTheWidthIntoArrowsAndName)
{
    const auto& c = GetParam();
    const auto ai = c.arrowPixels;

    EXPECT_EQ (arrowWidthInPixels (c.height), ai);
    // Points just outside the bar on either side still fall in the nearest arrow zone.
    EXPECT_EQ (zoneAt (-5, c.width, c.height), previousZone);
    EXPECT_EQ (zoneAt (0, c.width, c.height), previousZone);
    // Boundaries at 344×34, where ai is 26: x from 0 to 25 is the previous arrow, 26 to 318 is the
    // name, and 319 onward is the next arrow. x = width - ai is still in the name zone.
    EXPECT_EQ (zoneAt (ai - 1, c.width, c.height), previousZone);
    EXPECT_EQ (zoneAt (ai, c.width, c.height), nameZone);
    EXPECT_EQ (zoneAt (c.width / 2, c.width, c.height), nameZone);
    EXPECT_EQ (zoneAt (c.width - ai, c.width, c.height), nameZone);
    EXPECT_EQ (zoneAt (c.width - ai + 1, c.width, c.height), nextZone);
    EXPECT_EQ (zoneAt (c.width + 5, c.width, c.height), nextZone);
}

INSTANTIATE_TEST_SUITE_P (Sizes,
                          PresetBarZones,
                          ::testing::Values (ZoneCase { 344, 34, 26 }, // the design size
                                             ZoneCase { 172, 17, 13 }, // the editor at 320 wide
                                             ZoneCase { 688, 68, 52 }, // the editor at 1280 wide
                                             ZoneCase { 300, 40, 30 }), // 30.59 truncated
                          [] (const auto& param)
                          { return std::to_string (param.param.width) + "x" + std::to_string (param.param.height); });

TEST (PresetBarGeometry, AtTheDesignSize)
{
    // scale is height / 34, so 34 is the design height.
    EXPECT_FLOAT_EQ (scale (34), 1.0f);
    EXPECT_FLOAT_EQ (arrowWidth (34), 26.0f);
    EXPECT_EQ (leftSeparatorX (34), 26);
    // 344 - 26 = 318, the same x where the name zone ends.
    EXPECT_EQ (rightSeparatorX (344, 34), 318);

    const auto left = previousArrow (34);
    // At scale 1 the arrow points are fractions of the 26 px arrow width. The tip is at 0.3 × 26 =
    // 7.8, the back edge at 0.68 × 26 = 17.68, and the y values are the centre 17 ± 4.5.
    EXPECT_FLOAT_EQ (left.tip.x, 7.8f);
    EXPECT_FLOAT_EQ (left.tip.y, 17.0f);
    EXPECT_FLOAT_EQ (left.top.x, 17.68f);
    EXPECT_FLOAT_EQ (left.top.y, 12.5f);
    EXPECT_FLOAT_EQ (left.bottom.x, 17.68f);
    EXPECT_FLOAT_EQ (left.bottom.y, 21.5f);

    const auto right = nextArrow (344, 34);
    // The next arrow mirrors the previous one: 344 - 7.8 = 336.2 and 344 - 17.68 = 326.32.
    EXPECT_FLOAT_EQ (right.tip.x, 336.2f);
    EXPECT_FLOAT_EQ (right.tip.y, 17.0f);
    EXPECT_FLOAT_EQ (right.top.x, 326.32f);
    EXPECT_FLOAT_EQ (right.top.y, 12.5f);
    EXPECT_FLOAT_EQ (right.bottom.x, 326.32f);
    EXPECT_FLOAT_EQ (right.bottom.y, 21.5f);

    // The name area spans between the arrows: 344 - 2 × 26 = 292 wide.
    EXPECT_EQ (nameArea (344, 34), juce::Rectangle<int> (26, 0, 292, 34));
    // 11.5 px at the design height; it scales by height / 34, as the next test shows.
    EXPECT_FLOAT_EQ (nameFontHeight (34), 11.5f);
}

TEST (PresetBarGeometry, AtANonIntegralScale)
{
    // s = 40 / 34, a = 30.588: the separators and the name area take the truncated measures.
    EXPECT_EQ (leftSeparatorX (40), 30);
    EXPECT_EQ (rightSeparatorX (300, 40), 269);
    // The width is truncated from 300 - 2 × 30.588 = 238.8, not taken as the gap between the
    // truncated separators, 269 - 30 = 239.
    EXPECT_EQ (nameArea (300, 40), juce::Rectangle<int> (30, 0, 238, 40));
    // The arrow points use the unrounded arrow width: 300 - a + 0.7a.
    EXPECT_NEAR (nextArrow (300, 40).tip.x, 300.0f - 30.588235f + 0.7f * 30.588235f, 1.0e-4f);
    // The top point is the bar's vertical centre, 20, less 4.5 scaled by 40 / 34.
    EXPECT_NEAR (previousArrow (40).top.y, 20.0f - 4.5f * 40.0f / 34.0f, 1.0e-5f);
    EXPECT_NEAR (nameFontHeight (40), 11.5f * 40.0f / 34.0f, 1.0e-5f);
}
