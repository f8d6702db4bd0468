#include "ui/SettingsManager.h"

#include "engine/NumberText.h"
#include "engine/StoredXml.h"
#include "ui/SettingsFileCheck.h"

#include <filesystem>

namespace
{
// The framework reads the settings file itself and its XML parser trusts its input: a file it
// could mishandle holds nothing readable anyway, so it goes, as the framework would have
// replaced it at the next save. So does anything but a regular file behind the name, as a pipe
// or a device would block the read.
void removeIfUnreadable (const juce::File& file)
{
    std::error_code error;
    const auto status = std::filesystem::status (file.getFullPathName().toStdString(), error);

    if (error || ! std::filesystem::exists (status) || std::filesystem::is_directory (status))
        return;

    if (! std::filesystem::is_regular_file (status))
    {
        file.deleteFile();
        return;
    }

    // An empty file is harmless: the framework reads it as no settings.
    if (file.getSize() == 0)
        return;

    juce::MemoryBlock bytes;

    if (! StoredXml::readFile (file, bytes) || ! SettingsFileCheck::isReadable (bytes.getData(), bytes.getSize()))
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
    SettingsFileCheck::removeValuesThatCannotBeSaved (*properties);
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
        SettingsFileCheck::removeValuesThatCannotBeSaved (*properties);
    }

    properties->setValue (key, juce::var (value));
    properties->saveIfNeeded();
}
