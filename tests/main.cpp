#include "hosting/XlibForHosting.h"
#include "support/JuceTestRun.h"

int main (int argc, char** argv)
{
    // Some tests open desktop windows (menus, dialogs) under a display without a window manager.
    prepareXlibForHosting();
    return runAllTestsWithJuce (argc, argv);
}
