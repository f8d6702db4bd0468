#pragma once

#include "support/TestRun.h"

#include <juce_events/juce_events.h>

#include <memory>

// One JUCE initialiser for the whole program: the test thread becomes the message thread, which
// is also the thread a VST3 host runs its plug-ins' messages on and a CLAP host's main thread.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

// The main function of a test program built on JUCE.
inline int runAllTestsWithJuce (int argc, char** argv)
{
    return runAllTestsInTemporaryHome (argc, argv, new JuceEnvironment());
}
