#pragma once

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

// What every fuzz target shares: a failed expectation ends the run as a crash, which libFuzzer
// and the corpus runner both report with the input that caused it.
namespace FuzzSupport
{
inline void require (bool condition, const char* expectation)
{
    if (! condition)
    {
        std::fprintf (stderr, "fuzz target: expected %s\n", expectation);
        std::abort();
    }
}

// A folder of the run's own, removed when the program ends.
inline const juce::File& temporaryFolder()
{
    struct Folder
    {
        Folder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "zelto-fuzz-XXXXXX").string();
            require (::mkdtemp (pattern.data()) != nullptr, "a temporary folder");
            path = pattern;
        }

        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all (path, ignored);
        }

        std::filesystem::path path;
    };

    static const Folder folder;
    static const juce::File file (folder.path.string());
    return file;
}

// JUCE's message manager, made once by the first input, as the plug-in's hosts have it. It is
// never shut down: objects the framework makes later are gone before static destruction would
// reach it.
inline void initialiseJuce()
{
    static const bool initialised = []
    {
        juce::initialiseJuce_GUI();
        return true;
    }();
    require (initialised, "JUCE to start");
}
// Delivers the messages the input left posted (latency updates of processors since destroyed),
// as a host's message loop would, so that they do not pile up from one input to the next.
inline void deliverPendingMessages()
{
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered]
                                     { *delivered = true; });

    while (! *delivered)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace FuzzSupport
