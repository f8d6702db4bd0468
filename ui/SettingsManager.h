#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The per-user settings file (~/Quintrel/Zelto.settings), shared by the VST3 and the CLAP module.
// It keeps the editor's last width and the chosen theme. Message thread only.
class SettingsManager
{
public:
    static constexpr const char* windowWidthKey = "windowWidth";
    static constexpr const char* themeIndexKey = "themeIndex";

    static constexpr int defaultWindowWidth = 640;
    static constexpr int minWindowWidth = 320;
    static constexpr int maxWindowWidth = 1280;

    static constexpr int defaultThemeIndex = 0;
    static constexpr int minThemeIndex = 0;
    static constexpr int maxThemeIndex = 2;

    // Opens the settings file and reads all of its keys. Each module uses one instance,
    // through getInstance(); further instances stand for other modules or processes.
    SettingsManager();

    static SettingsManager& getInstance();

    static juce::PropertiesFile::Options createOptions();

    // Callers test for null, although it is never null once constructed.
    juce::PropertiesFile* getProperties() const noexcept { return properties.get(); }

    int readWindowWidth() const;
    int readThemeIndex() const;

    // Each write clamps the value and reaches the disk at once.
    void writeWindowWidth (int width);
    void writeThemeIndex (int index);

private:
    int readClamped (const char* key, int defaultValue, int minimum, int maximum) const;
    void writeInteger (const char* key, int value);

    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE (SettingsManager)
};
