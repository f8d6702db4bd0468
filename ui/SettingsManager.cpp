#include "ui/SettingsManager.h"

#include "engine/NumberText.h"
#include "engine/StoredXml.h"

namespace
{
// JUCE's XML parser trusts its input: a settings file damaged into something that is not UTF-8
// or nests absurdly deep could make it read past its buffer or exhaust the stack. Such a file
// holds nothing readable anyway, so it goes, as the framework would have replaced it at the
// next save.
void removeIfUnreadable (const juce::File& file)
{
    // An empty file is harmless: the framework reads it as no settings.
    if (! file.existsAsFile() || file.getSize() == 0)
        return;

    juce::MemoryBlock bytes;

    if (! StoredXml::readFile (file, bytes) || ! StoredXml::isSafeToParse (bytes.getData(), bytes.getSize()))
        file.deleteFile();
}

juce::PropertiesFile::Options checkedOptions()
{
    auto options = SettingsManager::createOptions();
    removeIfUnreadable (options.getDefaultFile());
    return options;
}
} // namespace

SettingsManager::SettingsManager()
    : properties (std::make_unique<juce::PropertiesFile> (checkedOptions()))
{
}

SettingsManager& SettingsManager::getInstance()
{
    static SettingsManager instance;
    return instance;
}

juce::PropertiesFile::Options SettingsManager::createOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Zelto";
    options.folderName = "Quintrel";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

int SettingsManager::readWindowWidth() const
{
    return readClamped (windowWidthKey, defaultWindowWidth, minWindowWidth, maxWindowWidth);
}

int SettingsManager::readThemeIndex() const
{
    return readClamped (themeIndexKey, defaultThemeIndex, minThemeIndex, maxThemeIndex);
}

void SettingsManager::writeWindowWidth (int width)
{
    writeInteger (windowWidthKey, juce::jlimit (minWindowWidth, maxWindowWidth, width));
}

void SettingsManager::writeThemeIndex (int index)
{
    writeInteger (themeIndexKey, juce::jlimit (minThemeIndex, maxThemeIndex, index));
}

int SettingsManager::readClamped (const char* key, int defaultValue, int minimum, int maximum) const
{
    if (properties == nullptr)
        return defaultValue;

    return juce::jlimit (minimum, maximum, NumberText::leadingInteger (properties->getValue (key, juce::String (defaultValue))));
}

void SettingsManager::writeInteger (const char* key, int value)
{
    if (properties == nullptr)
        return;

    // The other module writes the same file, and a save writes every key: take its latest
    // values first, so this save cannot put back a stale value of a key it did not change.
    // A value that failed to save is still pending and must not be overwritten by the reload.
    if (! properties->needsToBeSaved())
    {
        removeIfUnreadable (properties->getFile());
        properties->reload();
    }

    properties->setValue (key, juce::var (value));
    properties->saveIfNeeded();
}
