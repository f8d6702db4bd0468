/*
 * Readies Xlib for hosting, then returns what runAllTestsWithJuce reports.
 */
#include "hosting/XlibForHosting.h"
#include "support/JuceTestRun.h"

int main (int argc, char** argv)
{
    prepareXlibForHosting();
    return runAllTestsWithJuce (argc, argv);
}
