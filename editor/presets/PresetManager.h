#pragma once

#include <juce_core/juce_core.h>

// Where preset files live and how they are named. Holds nothing: every call looks at the file
// system afresh. Message thread only.
class PresetManager
{
public:
    static PresetManager& getInstance();

    // ~/.config/Quintrel/Zelto/Presets (or under the configuration folder that the user's XDG
    // settings name), shared by both modules; made again, parents included, on every call.
    juce::File getUserPresetsDirectory() const;

    // "Presets" beside the module file; never created.
    static juce::File getFactoryPresetsDirectory();

    // The names of the "*.zelto" files directly in the folder (any letter case of the
    // extension, dot files included), sorted by character code; empty for a missing folder.
    static juce::StringArray scanPresets (const juce::File& folder);

    // The file-name part for a typed name, or an empty string when the name is refused or
    // nothing usable is left. Control characters and direction overrides are removed, and the
    // name is cut at a character boundary so that its file can be written.
    static juce::String sanitiseName (const juce::String& name);

    // The name without C0 and C1 control characters and Unicode direction overrides and
    // isolates, which would hide in a name or show it turned around.
    static juce::String removeControlCharacters (const juce::String& name);

private:
    PresetManager() = default;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
