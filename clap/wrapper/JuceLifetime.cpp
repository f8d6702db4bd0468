#include "clap/wrapper/JuceLifetime.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace ClapWrapper::JuceLifetime
{
namespace
{
    std::mutex mutex;
    int liveInstances = 0;
    bool initialised = false;
} // namespace

void instanceStarted()
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! initialised)
    {
        juce::initialiseJuce_GUI();
        initialised = true;
    }

    // With no instance alive nothing depends on the old thread, so a host that moved its
    // main thread (or scanned on another one) gets its current main thread served.
    if (liveInstances == 0)
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    ++liveInstances;
}

void instanceEnded()
{
    const std::lock_guard<std::mutex> lock (mutex);
    liveInstances = juce::jmax (0, liveInstances - 1);
}

void moduleEnding()
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (initialised && liveInstances == 0)
    {
        juce::shutdownJuce_GUI();
        initialised = false;
    }
}
} // namespace ClapWrapper::JuceLifetime
