#pragma once

#include "editor/presets/PresetBar.h"
#include "editor/presets/PresetManager.h"
#include "engine/ZeltoAudioProcessor.h"
#include "support/FactoryPresets.h"
#include "support/JucePrinters.h"
#include "support/ProcessorHelpers.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Preset files written by hand, and a preset bar on a fresh processor with an empty user folder
// (in a temporary HOME) and an empty factory folder.
namespace PresetFixtures
{
// A preset document: the declaration, then the root with one "PARAM" child per entry.
inline std::string document (const std::map<std::string, std::string>& values, const std::string& root = "Parameters")
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + root + ">\r\n";

    for (const auto& [id, value] : values)
        text += "  <PARAM id=\"" + id + "\" value=\"" + value + "\"/>\r\n";

    return text + "</" + root + ">\r\n";
}

// A preset that only sets the cutoff, which tells presets apart.
inline std::string cutoffPreset (float cutoff)
{
    return document ({ { "CUTOFF", juce::String (cutoff, 1).toStdString() } });
}

// Two user presets whose file names differ, though cleaning the first one's name gives the
// second (or the reverse): the bar must act on the file the shown preset came from.
struct NamePair
{
    const char* label;
    const char* shown;
    const char* other;
};

inline void PrintTo (const NamePair& c, std::ostream* os) { *os << c.label; }

inline std::vector<NamePair> namePairs()
{
    return {
        { "numberSignShown", "Bass#2", "Bass2" },
        { "numberSignOther", "Bass2", "Bass#2" },
        { "colonShown", "Lead: Wide", "Lead Wide" },
        { "colonOther", "Lead Wide", "Lead: Wide" },
        { "leadingBlankShown", " Pad", "Pad" },
        { "leadingBlankOther", "Pad", " Pad" },
    };
}

inline juce::MemoryBlock bytes (const std::string& text)
{
    return { text.data(), text.size() };
}

// Joined by hand, not with getChildFile, which reads a name starting with "~" as a home folder.
inline juce::File fileIn (const juce::File& folder, const juce::String& fileName)
{
    return juce::File (folder.getFullPathName() + "/" + fileName);
}

inline juce::File writeFile (const juce::File& folder, const juce::String& fileName, const juce::MemoryBlock& data)
{
    folder.createDirectory();
    auto file = fileIn (folder, fileName);

    // Written in place: replaceWithData goes through a temporary file whose longer name would
    // not fit beside a preset whose name is near the file system's limit.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (data.getSize() > 0)
        out.write (data.getData(), data.getSize());
    return file;
}

// Runs the message loop until the condition holds or a generous deadline passes.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 30000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

class PresetBarFixture : public ::testing::Test
{
protected:
    void SetUp() override { bar->setBounds (0, 0, 344, 34); }

    juce::File userFolder() const { return PresetManager::getInstance().getUserPresetsDirectory(); }

    juce::File addUser (const juce::String& fileName, const std::string& text) const
    {
        return writeFile (userFolder(), fileName, bytes (text));
    }

    juce::File addFactory (const juce::String& fileName, const std::string& text) const
    {
        return writeFile (factory.getFolder(), fileName, bytes (text));
    }

    float cutoff() { return ProcessorHelpers::plain (processor, "CUTOFF"); }

    // The failures the bar reports from now on, kept instead of shown as alerts.
    void recordFailures()
    {
        bar->onFailure = [this] (const juce::String& title, const juce::String& message)
        { failures.push_back (title + ": " + message); };
    }

    std::vector<juce::String> failures;

    TemporaryHome home;
    FactoryPresets factory;
    ZeltoAudioProcessor processor;
    std::unique_ptr<PresetBar> bar = std::make_unique<PresetBar> (processor.parameters);
};
} // namespace PresetFixtures
