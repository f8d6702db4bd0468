#include "support/JuceTestRun.h"

int main (int argc, char** argv)
{
    return runAllTestsWithJuce (argc, argv);
}
