#include "editor/presets/PresetManager.h"

#include "editor/presets/PresetFile.h"

PresetManager& PresetManager::getInstance()
{
    static PresetManager instance;
    return instance;
}

juce::File PresetManager::getUserPresetsDirectory() const
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile ("Quintrel")
                      .getChildFile ("Zelto")
                      .getChildFile ("Presets");

    // A folder that cannot be made is still returned: listing it gives nothing, saving fails.
    folder.createDirectory();
    return folder;
}

juce::File PresetManager::getFactoryPresetsDirectory()
{
    // Inside a plug-in this is the loaded module, one symbolic link followed, not the host.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile ("Presets");
}

juce::StringArray PresetManager::scanPresets (const juce::File& folder)
{
    juce::StringArray names;

    if (! folder.isDirectory())
        return names;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + PresetFile::extension))
        names.add (file.getFileNameWithoutExtension());

    names.sort (false);
    return names;
}

namespace
{
// C0 and C1 controls (tab included) and the bidirectional embeddings, overrides and isolates.
bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}
} // namespace

juce::String PresetManager::removeControlCharacters (const juce::String& name)
{
    juce::String result;
    result.preallocateBytes (name.getNumBytesAsUTF8());

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); ! isControlCharacter (c))
            result += c;

    return result;
}

juce::String PresetManager::sanitiseName (const juce::String& name)
{
    // Removed first, so that nothing hidden can turn a refused name into an accepted one.
    const auto trimmed = removeControlCharacters (name).trim();

    if (trimmed.containsAnyOf ("/\\") || trimmed == "..")
        return {};

    // A leading "~" stays: preset files are joined to their folder by hand, so the framework
    // never reads it as a home folder.
    const auto legal = juce::File::createLegalFileName (trimmed);

    return PresetFile::withBytesAtMost (legal, PresetFile::longestName).trim();
}
