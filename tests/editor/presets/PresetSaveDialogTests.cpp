/*
 * Tests the bar's "Save Preset" AlertWindow opened by showSaveDialog. It covers the dialog's
 * layout, how Return and Escape reach it, how a typed name is cleaned into a file in the user
 * folder while the typed text stays shown, replacement of existing files, and failures reported
 * through the failure hook. It also covers how a saved name affects the menu and the arrows.
 * saveAs opens the dialog, sets the field text, delivers a key to the field and then to the
 * window, and waits until the dialog deletes itself. Several tests put a plain file at .config in
 * the fixture's home so that the user folder cannot be created.
 */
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

// Returns the first direct child TextButton with that text, or null when there is none.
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
    // The description reads "title. message": "Save Preset. Enter a name for this preset:" yields
    // "Enter a name for this preset:". If the prefix is absent, the result is empty.
    return dialog.getDescription().fromFirstOccurrenceOf (dialog.getName() + ". ", false, false);
}

// Reads the raw bytes, so the exact layout, including CRLF line endings, can be compared.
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
        // The field must not consume Return or Escape as text. The window's keyPressed must then
        // handle the key through the button registered for it.
        ASSERT_FALSE (field->keyPressed (key)) << "the field must leave the key to the window";
        ASSERT_TRUE (static_cast<juce::Component&> (dialog).keyPressed (key));
    }

    // Opens the dialog, types the text, presses the key and waits until the dialog is gone.
    void saveAs (const juce::String& typed, const juce::KeyPress& key = returnKey)
    {
        auto* dialog = open();
        ASSERT_NE (dialog, nullptr);
        juce::Component::SafePointer<juce::Component> window (dialog);

        // Sets the text directly rather than typing it key by key.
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
    // The initial name came from no file, so nothing is offered.
    EXPECT_EQ (field->getText(), "") << "the shown \"--- Init ---\" is no user file";
    EXPECT_EQ (field->getPasswordCharacter(), 0);
    EXPECT_FALSE (field->isMultiLine());

    ASSERT_EQ (dialog->getNumButtons(), 2);
    auto* save = findButton (*dialog, "Save");
    auto* cancel = findButton (*dialog, "Cancel");
    ASSERT_NE (save, nullptr);
    ASSERT_NE (cancel, nullptr);
    // The command ids are the dialog's result codes, Save 1 and Cancel 0. Return is bound to Save
    // and Escape to Cancel.
    EXPECT_EQ (save->getCommandID(), 1);
    EXPECT_EQ (cancel->getCommandID(), 0);
    EXPECT_TRUE (save->isRegisteredForShortcut (returnKey));
    EXPECT_TRUE (cancel->isRegisteredForShortcut (escapeKey));
}

TEST_F (SaveDialog, ReturnSavesUnderTheCleanedNameAndShowsTheTypedOne)
{
    // "  Lead: Wide?  " is trimmed to "Lead: Wide?" for display, and dropping ":" and "?" gives
    // the file name "Lead Wide".
    saveAs ("  Lead: Wide?  ");

    EXPECT_EQ (userPresets(), juce::StringArray ("Lead Wide"));
    EXPECT_EQ (bar->getPresetName(), "Lead: Wide?");

    // The file holds the parameter tree, laid out as every preset file.
    const auto bytes = fileBytes (fileIn (userFolder(), "Lead Wide.zelto"));
    // rfind at position 0 is a prefix check: the XML declaration, a blank line, the Parameters
    // root and CUTOFF at its default 1000 come first, all with CRLF line endings.
    EXPECT_EQ (bytes.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n  <PARAM id=\"CUTOFF\" value=\"1000.0\"/>\r\n", 0), 0u) << bytes;
    // The last 15 bytes are the 13-character closing tag plus CRLF.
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
        // No entry is named "Lead: Wide?", so nothing may be ticked, yet Delete is still offered
        // for the file it was saved to.
        ticked = ticked || it.getItem().isTicked;
        texts.add (it.getItem().text);
    }
    EXPECT_FALSE (ticked);
    EXPECT_TRUE (texts.contains ("Delete \"Lead: Wide?\"")) << texts.joinIntoString ("|");

    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTextEditor ("name")->getText(), "Lead: Wide?");
    // The field is prefilled with the shown name and the caret sits at its end: "Lead: Wide?" has
    // 11 characters.
    EXPECT_EQ (dialog->getTextEditor ("name")->getCaretPosition(), 11);
    dialog->exitModalState (0);
    ASSERT_TRUE (waitUntil ([]
                            { return ModalWindows::count() == 0; }));

    // The shown name is not in the list "A", "Lead Wide", "Z": previous goes to the last entry.
    const juce::Point<float> left { 10.0f, 17.0f };
    // x 10 hits the previous arrow.
    bar->mouseDown (SyntheticMouse::eventAt (*bar, left, juce::ModifierKeys::leftButtonModifier, left));
    EXPECT_EQ (bar->getPresetName(), "Z");
}

TEST_F (SaveDialog, SavingAnExistingNameReplacesItWithoutAQuestion)
{
    addUser ("Pad.zelto", cutoffPreset (100.0f));
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);

    // No confirmation window appears; the file now holds cutoff 2500, and loading it back restores
    // that after the cutoff was moved to 700.
    saveAs ("Pad");

    EXPECT_EQ (ModalWindows::count(), 0);
    EXPECT_NE (fileBytes (fileIn (userFolder(), "Pad.zelto")).find ("<PARAM id=\"CUTOFF\" value=\"2500.0\"/>"), std::string::npos);

    ProcessorHelpers::setPlain (processor, "CUTOFF", 700.0f);
    bar->doLoad ("Pad");
    EXPECT_FLOAT_EQ (cutoff(), 2500.0f);
}

TEST_F (SaveDialog, EscapeCancelsAndWritesNothing)
{
    // Escape closes the dialog without writing, and the shown name is unchanged.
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

    // triggerClick is delivered asynchronously, hence the wait for the window pointer to clear.
    findButton (*dialog, "Cancel")->triggerClick();
    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }));

    EXPECT_TRUE (userPresets().isEmpty());
}

TEST_F (SaveDialog, ANameWithNothingUsableWritesNothing)
{
    // None of these names produces a file or changes the shown name, and afterwards nothing at
    // all, not even a folder, exists under the user folder.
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
    // home is the fixture's home directory. The decoy sits where a "~"-expanded path would lead,
    // and the neighbour is a user preset whose name lacks the "~".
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
    // Confirms that the delete id maps to remove before the real menu is shown and that id is
    // chosen from it.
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
    // A plain file where .config would be keeps the user folder from being created, so the save
    // fails and the name stays.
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
    // The bar is destroyed while the dialog is open; Return still closes the dialog and writes
    // nothing.
    bar.reset();

    press (*dialog, returnKey);

    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }))
        << "the dialog still deletes itself";
    EXPECT_TRUE (userPresets().isEmpty());
}

namespace
{
class SaveOverTheShownPreset : public SaveDialog,
                               public ::testing::WithParamInterface<NamePair>
{
};
} // namespace

// The dialog first offers the shown name and is cancelled. Saving under that same name then
// overwrites the shown file, leaves the other file untouched and keeps exactly two presets.
TEST_P (SaveOverTheShownPreset, WritesTheFileItWasLoadedFrom)
{
    const auto shownFile = addUser (juce::String (GetParam().shown) + ".zelto", cutoffPreset (300.0f));
    const auto otherFile = addUser (juce::String (GetParam().other) + ".zelto", cutoffPreset (600.0f));
    bar->doLoad (GetParam().shown);
    ASSERT_FLOAT_EQ (cutoff(), 300.0f);
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);

    // The dialog offers the shown name; confirming it saves over the shown preset.
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTextEditor ("name")->getText(), GetParam().shown);
    dialog->exitModalState (0);
    ASSERT_TRUE (waitUntil ([]
                            { return ModalWindows::count() == 0; }));

    saveAs (GetParam().shown);

    EXPECT_NE (fileBytes (shownFile).find ("<PARAM id=\"CUTOFF\" value=\"2500.0\"/>"), std::string::npos);
    EXPECT_EQ (fileBytes (otherFile), cutoffPreset (600.0f));
    EXPECT_EQ (bar->getPresetName(), GetParam().shown);
    EXPECT_EQ (userPresets().size(), 2);
}

INSTANTIATE_TEST_SUITE_P (Cases, SaveOverTheShownPreset, ::testing::ValuesIn (namePairs()), [] (const auto& param)
                          { return std::string (param.param.label); });

// Every name the dialog takes can be saved: its file and the temporary file written beside it
// first stay within the file system's 255 bytes.
TEST_F (SaveDialog, LongNonAsciiNamesSaveAndLoadBack)
{
    // Collects failure reports so that each save can be checked to report none.
    recordFailures();
    std::vector<juce::String> names;

    // Names made of non-ASCII characters of differing UTF-8 lengths, at lengths around the
    // 255-byte file-name limit.
    for (int n = 118; n <= 128; ++n)
        names.push_back (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), n));

    names.push_back (juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), 80));
    names.push_back (juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9"), 128));

    float value = 100.0f;

    for (const auto& typed : names)
    {
        ProcessorHelpers::setPlain (processor, "CUTOFF", value);
        saveAs (typed);

        // Only one file may exist here, because each pass deletes its file at the end.
        const auto files = userFolder().findChildFiles (juce::File::findFilesAndDirectories, false);
        ASSERT_EQ (files.size(), 1) << typed.length() << " characters";
        const auto fileName = files[0].getFileName();
        EXPECT_LE (fileName.getNumBytesAsUTF8(), 255u) << typed.length() << " characters";
        // A name that is too long is shortened by cutting its end, while the bar still shows the
        // full typed text.
        EXPECT_TRUE (typed.startsWith (fileName.upToLastOccurrenceOf (".zelto", false, false)));
        EXPECT_EQ (bar->getPresetName(), typed);
        EXPECT_TRUE (failures.empty());

        // The shown preset is that file: it loads back, and it is the one the menu deletes.
        ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
        // Loads by the file's stem, not by the typed name, and the cutoff must return to the value
        // saved in this pass.
        bar->doLoad (files[0].getFileNameWithoutExtension());
        EXPECT_FLOAT_EQ (cutoff(), value);

        const auto menu = bar->createPresetMenu();
        EXPECT_EQ (menu.choiceFor (menu.getDeleteId()).action, PresetMenu::Action::remove);
        ASSERT_TRUE (files[0].deleteFile());
        // Each pass saves a different cutoff, so a stale file would not match.
        value += 10.0f;
    }
}

// A file put there by hand may have a name too long for a temporary file in the same form;
// saving over it still works.
TEST_F (SaveDialog, AHandMadeFileWithALongNameCanBeSavedOver)
{
    const auto name = juce::String::repeatedString ("x", 249); // 255 bytes with ".zelto"
    const auto file = addUser (name + ".zelto", cutoffPreset (300.0f));
    ASSERT_TRUE (file.existsAsFile());
    bar->doLoad (name);
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
    recordFailures();

    // The save reports no failure, the file now holds 2500, and it stays the only preset.
    saveAs (name);

    EXPECT_TRUE (failures.empty());
    EXPECT_NE (fileBytes (file).find ("<PARAM id=\"CUTOFF\" value=\"2500.0\"/>"), std::string::npos);
    EXPECT_EQ (userPresets(), juce::StringArray (name));
}

TEST_F (SaveDialog, ControlCharactersAndDirectionOverridesLeaveTheNameAndTheFile)
{
    juce::String typed;
    // A direction override, an isolate and a control code point are placed around the words; all
    // are dropped from both the shown name and the file name.
    typed << (juce::juce_wchar) 0x202e << "Lead" << (juce::juce_wchar) 0x2066 << " Wide" << (juce::juce_wchar) 0x85;

    saveAs (typed);

    EXPECT_EQ (userPresets(), juce::StringArray ("Lead Wide"));
    EXPECT_EQ (bar->getPresetName(), "Lead Wide");
}

// Failures are reported through the bar's failure hook, which shows an alert unless a test
// keeps the reports; the shown name and the parameters stay as they were, and no file is left.
TEST_F (SaveDialog, AFailedSaveIsReportedAndLeavesNoFile)
{
    const auto homeFolder = juce::File (home.path().string());
    ASSERT_TRUE (homeFolder.getChildFile (".config").deleteRecursively());
    ASSERT_TRUE (homeFolder.getChildFile (".config").replaceWithText ("a file where the folder would be"));
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
    const auto before = processor.parameters.copyState();
    recordFailures();

    // Exactly one report names "Pad". The shown name and parameters stay unchanged, no .zelto file
    // exists anywhere under home, and .config is still a plain file.
    saveAs ("Pad");

    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (failures[0].startsWith ("Preset not saved: \"Pad\"")) << failures[0];
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
    EXPECT_TRUE (homeFolder.findChildFiles (juce::File::findFilesAndDirectories, true, "*.zelto").isEmpty());
    EXPECT_TRUE (homeFolder.getChildFile (".config").existsAsFile());
}

TEST_F (SaveDialog, ASaveOverSomethingThatIsNoFileIsReportedAndLeavesNoTemporaryFile)
{
    addUser ("A.zelto", cutoffPreset (300.0f));
    bar->doLoad ("A");
    // Creating keep.txt makes Pad.zelto a directory, so the save cannot replace it.
    ASSERT_TRUE (fileIn (userFolder(), "Pad.zelto").getChildFile ("keep.txt").create());
    recordFailures();

    saveAs ("Pad");

    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (failures[0].startsWith ("Preset not saved: \"Pad\"")) << failures[0];
    EXPECT_EQ (bar->getPresetName(), "A");
    EXPECT_TRUE (fileIn (userFolder(), "Pad.zelto").getChildFile ("keep.txt").existsAsFile());
    // Three entries are expected, A.zelto, the Pad.zelto directory and keep.txt, so no temporary
    // file was left behind.
    EXPECT_EQ (userFolder().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 3);
}

// Without recordFailures, the failure hook shows an alert with one button and a message naming the
// preset.
TEST_F (SaveDialog, AFailedSaveShowsAnAlert)
{
    const auto homeFolder = juce::File (home.path().string());
    ASSERT_TRUE (homeFolder.getChildFile (".config").deleteRecursively());
    ASSERT_TRUE (homeFolder.getChildFile (".config").replaceWithText ("a file where the folder would be"));

    saveAs ("Pad");

    ASSERT_TRUE (waitUntil ([]
                            { return ModalWindows::topmost<juce::AlertWindow>() != nullptr; }));
    auto* alert = ModalWindows::topmost<juce::AlertWindow>();
    EXPECT_EQ (alert->getName(), "Preset not saved");
    EXPECT_TRUE (messageOf (*alert).startsWith ("\"Pad\" could not be written to ")) << messageOf (*alert);
    EXPECT_EQ (alert->getNumButtons(), 1);
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
}

// The temporary file lies beside the preset even for a name starting with "~", which the
// framework would read as a path of its own: the save works where the working folder is gone.
TEST_F (SaveDialog, ANameStartingWithATildeSavesWithoutTheWorkingFolder)
{
    // The working directory is set to a folder that is then deleted; saving "~Pad" must still
    // succeed, and the previous working directory is restored afterwards.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    const auto gone = juce::File (home.path().string()).getChildFile ("gone");
    ASSERT_TRUE (gone.createDirectory());
    ASSERT_TRUE (gone.setAsCurrentWorkingDirectory());
    ASSERT_TRUE (gone.deleteRecursively());
    recordFailures();

    saveAs ("~Pad");

    EXPECT_TRUE (previous.setAsCurrentWorkingDirectory());
    EXPECT_TRUE (failures.empty());
    EXPECT_EQ (userPresets(), juce::StringArray ("~Pad"));
    EXPECT_EQ (bar->getPresetName(), "~Pad");
}
