/*
 * Builds the popup from the lists and shown name fixed at construction and decodes its results
 * with the same numbering, so an id always maps to the entry that was shown.
 */
#include "editor/presets/PresetMenu.h"

PresetMenu::PresetMenu (juce::StringArray factoryNames, juce::StringArray userNames, const juce::String& shownName, bool deleteOffered)
    : factory (std::move (factoryNames))
    , user (std::move (userNames))
    , shown (shownName)
    , deleteShown (deleteOffered)
{
}

juce::PopupMenu PresetMenu::createMenu() const
{
    juce::PopupMenu menu;
    // Ids start at 1 because a popup result of 0 means dismissed.
    int id = 1;

    auto addSection = [&] (const char* header, const juce::StringArray& names)
    {
        if (names.isEmpty())
            return;

        menu.addSectionHeader (header);

        for (const auto& name : names)
            menu.addItem (id++, name, true, name == shown);
    };

    addSection ("Factory Presets", factory);
    addSection ("User Presets", user);

    if (! factory.isEmpty() || ! user.isEmpty())
        menu.addSeparator();

    menu.addItem (getSaveId(), juce::String::fromUTF8 (saveText));

    if (deleteShown)
        menu.addItem (getDeleteId(), "Delete \"" + shown + "\"");

    return menu;
}

PresetMenu::Choice PresetMenu::choiceFor (int result) const
{
    const auto numFactory = factory.size();
    const auto numUser = user.size();

    if (result >= 1 && result <= numFactory)
        return { Action::load, factory[result - 1] };

    // Example with two factory and one user preset: result 3 is user[0], save is 4, delete is 5.
    if (result > numFactory && result <= numFactory + numUser)
        return { Action::load, user[result - numFactory - 1] };

    if (result == getSaveId())
        return { Action::save, {} };

    if (result == getDeleteId() && deleteShown)
        return { Action::remove, {} };

    return {};
}
