#include "hosting/XlibForHosting.h"
#include "support/TestRun.h"

// Our CLAP host is plain C++: this program runs without JUCE.
int main (int argc, char** argv)
{
    prepareXlibForHosting();
    return runAllTestsInTemporaryHome (argc, argv);
}
