#include "editor/presets/PresetBar.h"
#include "support/ModalWindows.h"
#include "support/PresetFixtures.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

using namespace PresetFixtures;

namespace
{
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);

juce::TextButton* findButton (juce::AlertWindow& dialog, const juce::String& text)
{
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;

    return nullptr;
}

// The framework keeps the message, after the title, as the window's accessible description.
juce::String messageOf (juce::AlertWindow& dialog)
{
    return dialog.getDescription().fromFirstOccurrenceOf (dialog.getName() + ". ", false, false);
}

std::string fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

class SaveDialog : public PresetBarFixture
{
protected:
    void SetUp() override
    {
        if (! ModalWindows::haveDisplay())
            GTEST_SKIP() << "needs an X display";

        PresetBarFixture::SetUp();
    }

    void TearDown() override
    {
        if (auto* dialog = ModalWindows::topmost<juce::AlertWindow>())
            dialog->exitModalState (0);

        waitUntil ([]
                   { return ModalWindows::count() == 0; });
    }

    juce::AlertWindow* open()
    {
        bar->showSaveDialog();
        return ModalWindows::topmost<juce::AlertWindow>();
    }

    // A key as the framework delivers it: to the focused text field first, then, when the field
    // leaves it, to the window.
    static void press (juce::AlertWindow& dialog, const juce::KeyPress& key)
    {
        auto* field = dialog.getTextEditor ("name");
        ASSERT_NE (field, nullptr);
        ASSERT_FALSE (field->keyPressed (key)) << "the field must leave the key to the window";
        ASSERT_TRUE (static_cast<juce::Component&> (dialog).keyPressed (key));
    }

    // Opens the dialog, types the text, presses the key and waits until the dialog is gone.
    void saveAs (const juce::String& typed, const juce::KeyPress& key = returnKey)
    {
        auto* dialog = open();
        ASSERT_NE (dialog, nullptr);
        juce::Component::SafePointer<juce::Component> window (dialog);

        dialog->getTextEditor ("name")->setText (typed);
        press (*dialog, key);

        ASSERT_TRUE (waitUntil ([&]
                                { return window == nullptr; }))
            << "the dialog deletes itself";
    }

    juce::StringArray userPresets() const { return PresetManager::scanPresets (userFolder()); }
};
} // namespace

TEST_F (SaveDialog, HasItsTitleMessageFieldAndButtons)
{
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "Save Preset");
    EXPECT_EQ (messageOf (*dialog), "Enter a name for this preset:");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_TRUE (dialog->isCurrentlyModal());
    EXPECT_TRUE (dialog->isOnDesktop());

    auto* field = dialog->getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "") << "the shown \"--- Init ---\" is no user file";
    EXPECT_EQ (field->getPasswordCharacter(), 0);
    EXPECT_FALSE (field->isMultiLine());

    ASSERT_EQ (dialog->getNumButtons(), 2);
    auto* save = findButton (*dialog, "Save");
    auto* cancel = findButton (*dialog, "Cancel");
    ASSERT_NE (save, nullptr);
    ASSERT_NE (cancel, nullptr);
    EXPECT_EQ (save->getCommandID(), 1);
    EXPECT_EQ (cancel->getCommandID(), 0);
    EXPECT_TRUE (save->isRegisteredForShortcut (returnKey));
    EXPECT_TRUE (cancel->isRegisteredForShortcut (escapeKey));
}

TEST_F (SaveDialog, ReturnSavesUnderTheCleanedNameAndShowsTheTypedOne)
{
    saveAs ("  Lead: Wide?  ");

    EXPECT_EQ (userPresets(), juce::StringArray ("Lead Wide"));
    EXPECT_EQ (bar->getPresetName(), "Lead: Wide?");

    // The file holds the parameter tree, laid out as every preset file.
    const auto bytes = fileBytes (fileIn (userFolder(), "Lead Wide.zelto"));
    EXPECT_EQ (bytes.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n  <PARAM id=\"CUTOFF\" value=\"1000.0\"/>\r\n", 0), 0u) << bytes;
    EXPECT_EQ (bytes.substr (bytes.size() - 15), "</Parameters>\r\n");
}

TEST_F (SaveDialog, AfterSavingATypedNameTheMenuDialogAndArrowsWorkFromIt)
{
    addFactory ("A.zelto", cutoffPreset (100.0f));
    addUser ("Z.zelto", cutoffPreset (400.0f));
    saveAs ("Lead: Wide?");

    const auto menu = bar->createPresetMenu().createMenu();
    bool ticked = false;
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        ticked = ticked || it.getItem().isTicked;
        texts.add (it.getItem().text);
    }
    EXPECT_FALSE (ticked);
    EXPECT_TRUE (texts.contains ("Delete \"Lead: Wide?\"")) << texts.joinIntoString ("|");

    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTextEditor ("name")->getText(), "Lead: Wide?");
    EXPECT_EQ (dialog->getTextEditor ("name")->getCaretPosition(), 11);
    dialog->exitModalState (0);
    ASSERT_TRUE (waitUntil ([]
                            { return ModalWindows::count() == 0; }));

    // The shown name is not in the list "A", "Lead Wide", "Z": previous goes to the last entry.
    const juce::Point<float> left { 10.0f, 17.0f };
    bar->mouseDown (SyntheticMouse::eventAt (*bar, left, juce::ModifierKeys::leftButtonModifier, left));
    EXPECT_EQ (bar->getPresetName(), "Z");
}

TEST_F (SaveDialog, SavingAnExistingNameReplacesItWithoutAQuestion)
{
    addUser ("Pad.zelto", cutoffPreset (100.0f));
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);

    saveAs ("Pad");

    EXPECT_EQ (ModalWindows::count(), 0);
    EXPECT_NE (fileBytes (fileIn (userFolder(), "Pad.zelto")).find ("<PARAM id=\"CUTOFF\" value=\"2500.0\"/>"), std::string::npos);

    ProcessorHelpers::setPlain (processor, "CUTOFF", 700.0f);
    bar->doLoad ("Pad");
    EXPECT_FLOAT_EQ (cutoff(), 2500.0f);
}

TEST_F (SaveDialog, EscapeCancelsAndWritesNothing)
{
    saveAs ("Pad", escapeKey);

    EXPECT_TRUE (userPresets().isEmpty());
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

TEST_F (SaveDialog, TheCancelButtonWritesNothing)
{
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    juce::Component::SafePointer<juce::Component> window (dialog);
    dialog->getTextEditor ("name")->setText ("Pad");

    findButton (*dialog, "Cancel")->triggerClick();
    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }));

    EXPECT_TRUE (userPresets().isEmpty());
}

TEST_F (SaveDialog, ANameWithNothingUsableWritesNothing)
{
    for (const auto* typed : { "", "   ", "***", "?:", "..", "a/b", "~/x" })
    {
        saveAs (typed);
        EXPECT_TRUE (userPresets().isEmpty()) << typed;
        EXPECT_EQ (bar->getPresetName(), "--- Init ---") << typed;
    }

    EXPECT_TRUE (userFolder().findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

// A typed name starting with "~" used to become a file in a home folder (or the host's working
// folder): the save looked successful, the preset never appeared, and delete removed a file
// elsewhere. It is saved, shown and deleted under its own name, in the user folder, and never
// touches a preset whose name lacks the "~".
TEST_F (SaveDialog, ANameStartingWithATildeStaysInTheUserFolder)
{
    const auto homeFolder = juce::File (home.path().string());
    const auto decoy = fileIn (homeFolder, "evil.zelto");
    ASSERT_TRUE (decoy.replaceWithText ("not a preset"));
    const auto neighbour = addUser ("evil.zelto", cutoffPreset (300.0f));

    saveAs ("~evil");

    EXPECT_EQ (userPresets(), juce::StringArray ({ "evil", "~evil" }));
    EXPECT_EQ (bar->getPresetName(), "~evil");
    EXPECT_EQ (fileBytes (decoy), "not a preset");
    EXPECT_EQ (fileBytes (neighbour), cutoffPreset (300.0f));
    EXPECT_FALSE (fileIn (juce::File::getCurrentWorkingDirectory(), "~evil.zelto").exists());

    // The delete entry finds the file in the user folder and removes only that one.
    const auto menu = bar->createPresetMenu();
    const auto choice = menu.choiceFor (menu.getDeleteId());
    ASSERT_EQ (choice.action, PresetMenu::Action::remove);

    bar->showPresetMenu();
    auto* shownMenu = ModalWindows::topmost();
    ASSERT_NE (shownMenu, nullptr);
    juce::Component::SafePointer<juce::Component> window (shownMenu);
    shownMenu->exitModalState (menu.getDeleteId());
    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }));

    EXPECT_EQ (userPresets(), juce::StringArray ("evil"));
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_EQ (fileBytes (decoy), "not a preset");
    EXPECT_EQ (fileBytes (neighbour), cutoffPreset (300.0f));
}

TEST_F (SaveDialog, AFolderThatCannotBeMadeLeavesTheNameUnchanged)
{
    const auto homeFolder = juce::File (home.path().string());
    ASSERT_TRUE (homeFolder.getChildFile (".config").deleteRecursively());
    ASSERT_TRUE (homeFolder.getChildFile (".config").replaceWithText ("a file where the folder would be"));

    saveAs ("Pad");

    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_FALSE (userFolder().exists());
}

TEST_F (SaveDialog, ConfirmingAfterTheBarIsGoneWritesNothing)
{
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    juce::Component::SafePointer<juce::Component> window (dialog);
    dialog->getTextEditor ("name")->setText ("Pad");
    bar.reset();

    press (*dialog, returnKey);

    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }))
        << "the dialog still deletes itself";
    EXPECT_TRUE (userPresets().isEmpty());
}
