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

juce::String PresetManager::sanitiseName (const juce::String& name)
{
    const auto trimmed = name.trim();

    if (trimmed.containsAnyOf ("/\\") || trimmed == "..")
        return {};

    // A leading "~" stays: preset files are joined to their folder by hand, so the framework
    // never reads it as a home folder.
    return juce::File::createLegalFileName (trimmed).trim();
}
