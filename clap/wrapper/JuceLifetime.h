#pragma once

namespace ClapWrapper::JuceLifetime
{
// JUCE's message manager lives from the first instance's init to the module's deinit, like
// the VST3 wrapper's factory keeps it. The first instance makes the host's main thread,
// which calls init, JUCE's message thread.
void instanceStarted();
void instanceEnded();

// At deinit: shuts JUCE down when no instance is left.
void moduleEnding();
} // namespace ClapWrapper::JuceLifetime
