#pragma once

#include <gtest/gtest.h>

#include <string>

// Names parameterised cases after their table row's `name`, so ctest lists stable, readable names.
struct CaseNamedByRow
{
    template <typename Row>
    std::string operator() (const ::testing::TestParamInfo<Row>& row) const
    {
        return std::string (row.param.name);
    }
};
