/*
 * Tests the preset bar's drop-down menu in two ways. One way walks the built juce::PopupMenu into
 * a flat list of Entry values and compares it with the expected layout. The other opens the real
 * menu on the desktop and ends its modal state with a chosen result id. PresetMenu is also checked
 * directly for how each result id maps to a load, save, remove or no-op choice. In every expected
 * layout, ids run from 1 in display order: factory names, then user names, then Save as, then the
 * optional Delete entry. On-screen fixtures skip without a display and close all open menus on
 * teardown.
 */
#include "editor/presets/PresetBar.h"
#include "editor/presets/PresetMenu.h"
#include "support/ModalWindows.h"
#include "support/PresetFixtures.h"
#include "support/RenderHelper.h"
#include "support/SyntheticMouse.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

using namespace PresetFixtures;

namespace
{
// Label of the save entry, built from UTF-8 bytes so that its non-ASCII character compares equal
// to the text the menu holds.
const juce::String saveAsText = juce::String::fromUTF8 ("Save as\xe2\x80\xa6");

// One menu entry as a person reads it.
struct Entry
{
    // Headers and separators keep id 0 and stay unticked, because their helpers leave those
    // defaults; only items carry a real id and tick.
    enum Kind
    {
        header,
        item,
        separator
    } kind;
    juce::String text;
    int id = 0;
    bool ticked = false;

    // Compares every field, so EXPECT_EQ on two vectors of Entry checks whole menus entry by
    // entry.
    bool operator== (const Entry& other) const
    {
        return kind == other.kind && text == other.text && id == other.id && ticked == other.ticked;
    }
};

// gtest finds this through argument-dependent lookup and uses it in failure messages, printing for
// example: item "B" id 2 ticked.
void PrintTo (const Entry& e, std::ostream* os)
{
    *os << (e.kind == Entry::header ? "header" : e.kind == Entry::item ? "item"
                                                                       : "separator")
        << " \"" << e.text << "\" id " << e.id << (e.ticked ? " ticked" : "");
}

// Takes a raw pointer, which is why walk passes header text through toRawUTF8.
Entry headerEntry (const char* text) { return { Entry::header, text }; }
Entry itemEntry (const juce::String& text, int id, bool ticked = false) { return { Entry::item, text, id, ticked }; }
Entry separatorEntry() { return { Entry::separator, {} }; }

// Flattens the menu in display order. Each entry is also expected to be enabled and to have no
// submenu, so a disabled or nested entry fails the calling test but still appears in the returned
// list.
std::vector<Entry> walk (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled) << item.text;
        EXPECT_EQ (item.subMenu, nullptr) << item.text;

        // The header and separator flags are tested before falling back to a plain item, so only
        // selectable items contribute an id and a tick.
        if (item.isSectionHeader)
            entries.push_back (headerEntry (item.text.toRawUTF8()));
        else if (item.isSeparator)
            entries.push_back (separatorEntry());
        else
            entries.push_back (itemEntry (item.text, item.itemID, item.isTicked));
    }

    return entries;
}

// Empty subclass that gives the walk tests their own suite name on the shared fixture.
class PresetMenuWalk : public PresetBarFixture
{
};
} // namespace

// With both folders empty there are no headers and no separator, only Save as with id 1.
TEST_F (PresetMenuWalk, WithoutPresetsOnlySaveAsIsOffered)
{
    EXPECT_EQ (walk (bar->createPresetMenu().createMenu()), (std::vector<Entry> { itemEntry (saveAsText, 1) }));
}

// Factory A and B get ids 1 and 2, user B and C get 3 and 4, and Save as is 5. Delete is 6 because
// the shown "B" came from the user file. Both "B" entries are ticked because the tick follows the
// shown name, not the file.
TEST_F (PresetMenuWalk, BothSectionsTickTheShownNameAndTheUsersFileCanBeDeleted)
{
    addFactory ("A.zelto", cutoffPreset (100.0f));
    addFactory ("B.zelto", cutoffPreset (200.0f));
    addUser ("B.zelto", cutoffPreset (300.0f));
    addUser ("C.zelto", cutoffPreset (400.0f));
    bar->doLoad ("B");

    const std::vector<Entry> expected {
        headerEntry ("Factory Presets"),
        itemEntry ("A", 1),
        itemEntry ("B", 2, true),
        headerEntry ("User Presets"),
        itemEntry ("B", 3, true),
        itemEntry ("C", 4),
        separatorEntry(),
        itemEntry (saveAsText, 5),
        itemEntry ("Delete \"B\"", 6),
    };

    EXPECT_EQ (walk (bar->createPresetMenu().createMenu()), expected);
}

// The shown preset came from the factory folder, so the layout ends with Save as at id 2 and has
// no Delete entry.
TEST_F (PresetMenuWalk, AFactoryPresetShownOffersNoDelete)
{
    addFactory ("A.zelto", cutoffPreset (100.0f));
    bar->doLoad ("A");

    const std::vector<Entry> expected {
        headerEntry ("Factory Presets"),
        itemEntry ("A", 1, true),
        separatorEntry(),
        itemEntry (saveAsText, 2),
    };

    EXPECT_EQ (walk (bar->createPresetMenu().createMenu()), expected);
}

// The upper-case extension is still stripped, and "Deep" is listed before "Pad". The initial name
// matches no entry, so nothing is ticked.
TEST_F (PresetMenuWalk, UserPresetsAloneAndTheInitNameTickNothing)
{
    addUser ("Pad.zelto", cutoffPreset (100.0f));
    addUser ("Deep.ZELTO", cutoffPreset (100.0f));

    const std::vector<Entry> expected {
        headerEntry ("User Presets"),
        itemEntry ("Deep", 1),
        itemEntry ("Pad", 2),
        separatorEntry(),
        itemEntry (saveAsText, 3),
    };

    EXPECT_EQ (walk (bar->createPresetMenu().createMenu()), expected);
}

TEST (PresetMenuChoices, MapEveryResultToItsEntry)
{
    // Built from the factory list, the user list, the shown name and whether Delete is offered.
    // With two names in each list, Save as lands on 5 and Delete on 6.
    const PresetMenu withDelete ({ "A", "B" }, { "B", "C" }, "B", true);

    EXPECT_EQ (withDelete.getSaveId(), 5);
    EXPECT_EQ (withDelete.getDeleteId(), 6);

    using Action = PresetMenu::Action;
    // Results -1, 0 and 7, the last one past the final id, give none. Ids 2 and 3 both load "B",
    // one from each section.
    const std::vector<std::tuple<int, Action, juce::String>> cases {
        { -1, Action::none, "" },
        { 0, Action::none, "" },
        { 1, Action::load, "A" },
        { 2, Action::load, "B" },
        { 3, Action::load, "B" },
        { 4, Action::load, "C" },
        { 5, Action::save, "" },
        { 6, Action::remove, "" },
        { 7, Action::none, "" },
    };

    for (const auto& [result, action, name] : cases)
    {
        const auto choice = withDelete.choiceFor (result);
        EXPECT_EQ (choice.action, action) << result;
        EXPECT_EQ (choice.presetName, name) << result;
    }

    // With no presets and no Delete entry, Save as is id 1, and id 2, where Delete would sit, maps
    // to none.
    const PresetMenu withoutDelete ({}, {}, "--- Init ---", false);
    EXPECT_EQ (withoutDelete.choiceFor (1).action, Action::save);
    EXPECT_EQ (withoutDelete.choiceFor (2).action, Action::none) << "the delete id does nothing when it was not shown";
}

// The real menu, shown as a desktop window, and chosen from as the framework reports a choice.
namespace
{
// Base for tests that show the real menu window and pick from it by result id.
class MenuOnScreen : public PresetBarFixture
{
protected:
    void SetUp() override
    {
        if (! ModalWindows::haveDisplay())
            GTEST_SKIP() << "needs an X display";

        PresetBarFixture::SetUp();
    }

    // Dismisses the menus and waits until no modal window remains, so the next test starts clean.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        waitUntil ([]
                   { return ModalWindows::count() == 0; });
    }

    // Opens the menu with a click on the name zone.
    juce::Component* openMenu (float x = 172.0f)
    {
        // With the 344 by 34 size the Renders test draws the bar at, the default point is the
        // bar's centre.
        const juce::Point<float> at { x, 17.0f };
        bar->mouseDown (SyntheticMouse::eventAt (*bar, at, juce::ModifierKeys::leftButtonModifier, at));
        // The menu is already modal when mouseDown returns, so the topmost modal component is the
        // menu, or null if none opened.
        return ModalWindows::topmost();
    }

    // Closes the menu with that result and waits until its callback has run.
    static void choose (juce::Component* menu, int result)
    {
        ASSERT_NE (menu, nullptr);
        // The SafePointer turns null once the window is deleted, which tells the wait that the
        // callback has run.
        juce::Component::SafePointer<juce::Component> window (menu);
        // Ends the modal state with the result, as the framework does when an entry is picked; 0
        // is the dismissal result.
        menu->exitModalState (result);
        ASSERT_TRUE (waitUntil ([&]
                                { return window == nullptr; }));
    }
};

// Uses the same four files as the walk test, so A is 1, factory B 2, user B 3, C 4 and Save as 5.
// Delete is 6 when a user preset is shown.
class PresetMenuShown : public MenuOnScreen
{
protected:
    void SetUp() override
    {
        MenuOnScreen::SetUp();

        // GTEST_SKIP in the base SetUp only returns from that call, so this check keeps the
        // fixture from adding files.
        if (IsSkipped())
            return;

        addFactory ("A.zelto", cutoffPreset (100.0f));
        addFactory ("B.zelto", cutoffPreset (200.0f));
        addUser ("B.zelto", cutoffPreset (300.0f));
        addUser ("C.zelto", cutoffPreset (400.0f));
    }
};
} // namespace

TEST_F (PresetMenuShown, OpensAtBothEdgesOfTheNameZone)
{
    for (auto x : { 26.0f, 318.0f })
    {
        auto* menu = openMenu (x);
        ASSERT_NE (menu, nullptr) << x;
        EXPECT_TRUE (menu->isOnDesktop());
        choose (menu, 0);
    }
}

TEST_F (PresetMenuShown, ChoosingAFactoryNameThatTheUserAlsoHasLoadsTheUsersPreset)
{
    // Id 2 is the factory "B" (cutoff 200), yet the user's "B" (cutoff 300) is what gets loaded.
    choose (openMenu(), 2);

    EXPECT_FLOAT_EQ (cutoff(), 300.0f);
    EXPECT_EQ (bar->getPresetName(), "B");
}

TEST_F (PresetMenuShown, ChoosingPresetsLoadsThem)
{
    choose (openMenu(), 1);
    EXPECT_FLOAT_EQ (cutoff(), 100.0f);
    EXPECT_EQ (bar->getPresetName(), "A");

    choose (openMenu(), 4);
    EXPECT_FLOAT_EQ (cutoff(), 400.0f);
    EXPECT_EQ (bar->getPresetName(), "C");
}

TEST_F (PresetMenuShown, DismissingChangesNothing)
{
    // Moves the cutoff off every preset value, so any load would show up.
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);

    choose (openMenu(), 0);

    EXPECT_FLOAT_EQ (cutoff(), 2500.0f);
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_EQ (ModalWindows::count(), 0);
}

TEST_F (PresetMenuShown, IdsFollowTheListsAsShown)
{
    auto* menu = openMenu();
    // The file is added after the menu opened. Id 4 still means "C" because the menu keeps the
    // lists it was built with.
    addFactory ("0.zelto", cutoffPreset (50.0f)); // would shift every id if listed afresh

    choose (menu, 4);

    EXPECT_FLOAT_EQ (cutoff(), 400.0f);
    EXPECT_EQ (bar->getPresetName(), "C");
}

TEST_F (PresetMenuShown, SaveAsOpensTheSaveDialog)
{
    choose (openMenu(), 5);

    auto* dialog = ModalWindows::topmost<juce::AlertWindow>();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save Preset");
    dialog->exitModalState (0);
}

TEST_F (PresetMenuShown, DeleteRemovesTheShownUserPresetAndKeepsTheParameters)
{
    bar->doLoad ("C");
    ProcessorHelpers::setPlain (processor, "MIX", 0.75f);
    const auto before = processor.parameters.copyState();

    choose (openMenu(), 6);

    EXPECT_FALSE (fileIn (userFolder(), "C.zelto").exists());
    EXPECT_TRUE (fileIn (userFolder(), "B.zelto").exists());
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
}

TEST_F (PresetMenuShown, TheDeleteIdDoesNothingWhenTheEntryWasNotShown)
{
    bar->doLoad ("A"); // a factory preset: no delete entry, so 6 is past the last id

    choose (openMenu(), 6);

    EXPECT_EQ (bar->getPresetName(), "A");
    EXPECT_EQ (PresetManager::scanPresets (userFolder()), juce::StringArray ({ "B", "C" }));
    EXPECT_EQ (PresetManager::scanPresets (factory.getFolder()), juce::StringArray ({ "A", "B" }));
}

TEST_F (PresetMenuShown, AChoiceAfterTheBarIsGoneDoesNothing)
{
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    juce::Component::SafePointer<juce::Component> window (menu);
    // The bar is destroyed while its menu is still open. The cutoff must stay at its initial 1000.
    bar.reset();

    // The framework may close the menu itself once its target is gone.
    if (window != nullptr)
        window->exitModalState (4);

    ASSERT_TRUE (waitUntil ([&]
                            { return window == nullptr; }));
    EXPECT_FLOAT_EQ (cutoff(), 1000.0f);
    EXPECT_EQ (ModalWindows::count(), 0);
}

TEST_F (PresetMenuShown, Renders)
{
    bar->doLoad ("B");
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);

    // Draws the bar and the menu snapshot on the first theme's background with 10-pixel margins,
    // placing the menu 50 pixels down below the 34-pixel bar; the image is saved only if
    // RenderHelper is asked to.
    const auto barImage = RenderHelper::renderComponent (*bar, 344, 34);
    const auto menuImage = menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    ASSERT_GT (menuImage.getHeight(), 100);

    juce::Image image (juce::Image::ARGB, juce::jmax (344, menuImage.getWidth()) + 20, 34 + menuImage.getHeight() + 30, true);
    {
        juce::Graphics g (image);
        g.fillAll (ThemeManager::kThemes[0].getBackgroundColour());
        g.drawImageAt (barImage, 10, 10);
        g.drawImageAt (menuImage, 10, 50);
    }
    RenderHelper::saveIfRequested (image, "PresetBar_menu");

    // The menu is drawn: opaque, with text in it.
    EXPECT_EQ (menuImage.getPixelAt (menuImage.getWidth() / 2, 2).getAlpha(), 255);
    choose (menu, 0);
}

TEST_F (PresetMenuWalk, DeleteIsOfferedOnlyForTheFileTheShownPresetCameFrom)
{
    // The shown name cleans to the name of a user file, but the preset came from the factory.
    addFactory ("Lead: Wide.zelto", cutoffPreset (100.0f));
    // "Lead: Wide" cleans to this user file's name, but the shown preset was loaded from the
    // factory file.
    addUser ("Lead Wide.zelto", cutoffPreset (200.0f));
    bar->doLoad ("Lead: Wide");
    ASSERT_FLOAT_EQ (cutoff(), 100.0f);

    // Rebuilds the menu on each call, so it reflects the bar's current state.
    auto texts = [this]
    {
        juce::StringArray all;
        for (const auto& entry : walk (bar->createPresetMenu().createMenu()))
            all.add (entry.text);
        return all;
    };

    EXPECT_FALSE (texts().joinIntoString ("|").contains ("Delete")) << texts().joinIntoString ("|");

    // The initial name was loaded from no file, even when a file of that name exists.
    addUser ("--- Init ---.zelto", cutoffPreset (300.0f));
    bar = std::make_unique<PresetBar> (processor.parameters);
    EXPECT_FALSE (texts().joinIntoString ("|").contains ("Delete")) << texts().joinIntoString ("|");

    // Loading the name reads the user file, so Delete now appears for it.
    bar->doLoad ("--- Init ---");
    EXPECT_TRUE (texts().contains ("Delete \"--- Init ---\"")) << texts().joinIntoString ("|");
}

namespace
{
// Parameterised over namePairs. SetUp saves the shown and the other name as user files with
// cutoffs 300 and 600 and loads the shown one. recordFailures collects failure reports instead of
// showing alerts.
class DeleteByFile : public MenuOnScreen,
                     public ::testing::WithParamInterface<NamePair>
{
protected:
    void SetUp() override
    {
        MenuOnScreen::SetUp();

        if (IsSkipped())
            return;

        shownFile = addUser (juce::String (GetParam().shown) + ".zelto", cutoffPreset (300.0f));
        otherFile = addUser (juce::String (GetParam().other) + ".zelto", cutoffPreset (600.0f));
        bar->doLoad (GetParam().shown);
        ASSERT_EQ (bar->getPresetName(), GetParam().shown);
        ASSERT_FLOAT_EQ (cutoff(), 300.0f);
        recordFailures();
    }

    // Checks that the last menu entry is Delete for the shown name, carrying the menu's delete id,
    // and returns that id.
    int deleteId() const
    {
        const auto menu = bar->createPresetMenu();
        EXPECT_EQ (walk (menu.createMenu()).back(), itemEntry ("Delete \"" + juce::String (GetParam().shown) + "\"", menu.getDeleteId()));
        return menu.getDeleteId();
    }

    juce::File shownFile, otherFile;
};
} // namespace

TEST_P (DeleteByFile, RemovesTheShownPresetsFileAndKeepsTheOther)
{
    ProcessorHelpers::setPlain (processor, "MIX", 0.75f);
    const auto before = processor.parameters.copyState();

    choose (openMenu(), deleteId());

    EXPECT_FALSE (shownFile.exists());
    EXPECT_TRUE (otherFile.existsAsFile());
    EXPECT_EQ (otherFile.loadFileAsString().toStdString(), cutoffPreset (600.0f));
    EXPECT_EQ (bar->getPresetName(), "--- Init ---");
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
    EXPECT_TRUE (failures.empty());
}

// The file is removed between building the menu and choosing. The bar still resets to the initial
// name and reports no failure, and the other file is untouched.
TEST_P (DeleteByFile, RemovesNothingWhenTheShownFileIsAlreadyGone)
{
    const auto id = deleteId();
    auto* menu = openMenu();
    ASSERT_TRUE (shownFile.deleteFile());

    choose (menu, id);

    EXPECT_EQ (otherFile.loadFileAsString().toStdString(), cutoffPreset (600.0f));
    EXPECT_EQ (PresetManager::scanPresets (userFolder()), juce::StringArray (GetParam().other));
    EXPECT_EQ (bar->getPresetName(), "--- Init ---") << "deleteFile counts a file already gone as removed";
    EXPECT_TRUE (failures.empty());
}

TEST_P (DeleteByFile, ADeleteThatFailsIsReportedAndChangesNothing)
{
    const auto id = deleteId();
    auto* menu = openMenu();

    // Something that is no preset took the file's place, and a folder is never removed.
    ASSERT_TRUE (shownFile.deleteFile());
    // A directory with a file inside now sits at the preset's path, so the delete fails. The shown
    // name, the other file and the parameters must stay as they were.
    ASSERT_TRUE (shownFile.createDirectory());
    ASSERT_TRUE (shownFile.getChildFile ("keep.txt").replaceWithText ("kept"));
    const auto before = processor.parameters.copyState();

    choose (menu, id);

    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (failures[0].startsWith ("Preset not deleted: ")) << failures[0];
    EXPECT_TRUE (failures[0].contains (GetParam().shown)) << failures[0];
    EXPECT_EQ (bar->getPresetName(), GetParam().shown);
    EXPECT_TRUE (shownFile.getChildFile ("keep.txt").existsAsFile());
    EXPECT_EQ (otherFile.loadFileAsString().toStdString(), cutoffPreset (600.0f));
    EXPECT_TRUE (processor.parameters.copyState().isEquivalentTo (before));
}

// Each pair's label becomes the suffix of its test names.
INSTANTIATE_TEST_SUITE_P (Cases, DeleteByFile, ::testing::ValuesIn (namePairs()), [] (const auto& param)
                          { return std::string (param.param.label); });
