#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset bar's menu and what its results mean. Factory presets take the ids 1 … F, user
// presets F + 1 … F + U, then "Save as…" and the delete entry.
struct PresetMenu
{
    enum class Action
    {
        none,
        load,
        save,
        remove
    };

    struct Choice
    {
        Action action = Action::none;
        juce::String presetName; // for load
    };

    // deleteOffered: whether the shown preset is a file of the user folder.
    PresetMenu (juce::StringArray factoryNames, juce::StringArray userNames, const juce::String& shownName, bool deleteOffered);

    juce::PopupMenu createMenu() const;

    // What a menu result asks for; zero or less means dismissed.
    Choice choiceFor (int result) const;

    int getSaveId() const noexcept { return factory.size() + user.size() + 1; }
    int getDeleteId() const noexcept { return factory.size() + user.size() + 2; }

    static constexpr const char* saveText = "Save as\xe2\x80\xa6"; // U+2026, not three dots

private:
    juce::StringArray factory, user;
    juce::String shown;
    bool deleteShown;
};
