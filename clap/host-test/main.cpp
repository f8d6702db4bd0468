#include "XlibForHosting.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Nothing a hosted plug-in does may reach the real per-user files.
    TemporaryHome home;
    prepareXlibForHosting();

    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
