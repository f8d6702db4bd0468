/*
 * Checks the module-wide scale singleton's starting value and shared identity, and the fixed
 * numbers of the size classes.
 */
#include "ui/UiScale.h"

#include <gtest/gtest.h>

TEST (UiScale, IsOneUntilALayoutSetsItAndIsSharedByTheModule)
{
    auto& manager = UiScale::ScaleManager::getInstance();
    EXPECT_EQ (manager.scale, 1.0f);

    // 960 / 640 is exactly 1.5 in float, so exact equality holds.
    manager.scale = 960.0f / 640.0f;
    EXPECT_EQ (UiScale::ScaleManager::getInstance().scale, 1.5f);
    EXPECT_EQ (&UiScale::ScaleManager::getInstance(), &manager);
}

TEST (UiScale, SizeClassesHaveTheirFixedValues)
{
    EXPECT_EQ (static_cast<int> (UiScale::SizeClass::Large), 0);
    EXPECT_EQ (static_cast<int> (UiScale::SizeClass::Small), 1);
}
