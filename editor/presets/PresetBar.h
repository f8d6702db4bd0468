#pragma once

#include "editor/presets/PresetMenu.h"
#include "editor/presets/PresetStepping.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The header's preset bar: the shown preset's name between two arrows. The arrows step through
// the factory presets followed by the user presets; the name opens the preset menu (load any
// preset, save the settings as a user preset, delete the shown user preset). It works on the
// processor's parameter tree as a whole. Message thread only.
class PresetBar : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    static constexpr const char* initName = "--- Init ---";

    explicit PresetBar (juce::AudioProcessorValueTreeState& parametersToUse);
    ~PresetBar() override;

    // Loads the preset of that name from the user folder, else from the factory folder. A file
    // that is missing, damaged or not a parameter tree changes nothing.
    void doLoad (const juce::String& name);

    // Tells the user that a save or a delete failed; by default an alert that does not block.
    std::function<void (const juce::String& title, const juce::String& message)> onFailure = showFailureAlert;
    static void showFailureAlert (const juce::String& title, const juce::String& message);

    void showPresetMenu();
    // The menu that showPresetMenu shows, read from the folders now.
    PresetMenu createPresetMenu() const;
    void showSaveDialog();

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    const juce::String& getPresetName() const noexcept { return presetName; }
    int getHoverZone() const noexcept { return hoverZone; }

private:
    juce::StringArray listFactoryPresets() const;
    juce::StringArray listUserPresets() const;
    juce::StringArray listAllPresets() const;
    bool isInUserFolder (const juce::File& file) const;
    bool shownPresetIsAUserFile() const;

    bool load (const juce::String& name);
    void step (PresetStepping::Direction direction);
    void saveAs (const juce::String& typedName);
    void deleteShownPreset();
    void updateHoverZone (const juce::MouseEvent& e);

    juce::AudioProcessorValueTreeState& parameters;
    juce::String presetName { initName };
    int hoverZone = -1;
    // The file the shown preset was loaded from or saved to; none for the initial name. Saving
    // over the shown preset and deleting it act on this file, never on one found by its name.
    juce::File presetFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
