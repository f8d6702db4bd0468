#pragma once

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

// The main function of every test program: all tests run with HOME in one temporary folder, so
// nothing a test or a plug-in it hosts does reaches the real per-user files. The environment,
// if given, is set up once before the first test and torn down after the last.
inline int runAllTestsInTemporaryHome (int argc, char** argv, ::testing::Environment* environment = nullptr)
{
    TemporaryHome home;

    ::testing::InitGoogleTest (&argc, argv);

    if (environment != nullptr)
        ::testing::AddGlobalTestEnvironment (environment);

    return RUN_ALL_TESTS();
}
