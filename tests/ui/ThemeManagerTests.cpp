/*
 * Exercises the theme table and the module-wide theme singleton against a settings file in a
 * temporary home. The helpers read and write that file directly as XML, so a test can seed a
 * stored themeIndex before the singleton's first use and check what setTheme saved. Listener tests
 * register callbacks keyed by an owner address, change the theme and count calls. They then remove
 * every owner they added, so the singleton keeps no callback pointing at a test's locals.
 */
#include "support/TemporaryHome.h"
#include "ui/SettingsManager.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The theme manager is a module-wide singleton: every test here runs in a process of its own
// and sets up the settings file before its first use.

namespace
{
juce::File settingsFile (const TemporaryHome& home)
{
    return juce::File (home.path().string()).getChildFile ("Quintrel").getChildFile ("Zelto.settings");
}

// Scans the VALUE children and returns the val of the first whose name matches; a file that does
// not parse or an absent key gives an empty string, which tests compare against.
juce::String storedValue (const TemporaryHome& home, const char* key)
{
    if (auto xml = juce::parseXML (settingsFile (home)))
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == key)
                return value->getStringAttribute ("val");

    return {};
}

// Replaces the whole file with one VALUE entry, putting text into the val attribute as given, so
// the singleton starts from exactly that stored string.
void storeThemeIndex (const TemporaryHome& home, const char* text)
{
    auto file = settingsFile (home);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"themeIndex\" val=\"") + text + "\"/>\n</PROPERTIES>\n"));
}
} // namespace

TEST (ThemeTable, HoldsTheThreeThemes)
{
    struct Expected
    {
        const char* id;
        const char* name;
        juce::uint8 red, green, blue;
        juce::uint8 noise;
        juce::uint32 noiseColour, controlColour, valueTextColour, accentColour;
        float textShadowAlpha;
    };

    const Expected expected[] = {
        { "classic", "Classic", 9, 122, 192, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0A80C9, 0.3f },
        { "charcoal", "Charcoal", 40, 42, 48, 1, 0xFF646464, 0xFFC8CAD2, 0xFFC8CAD2, 0xFF1E2026, 0.3f },
        // Opaque blue with its alpha multiplied by 0.0625: 255 x 0.0625 = 15.94, rounded to 16.
        { "funk", "Funk", 200, 160, 2, 0, 0x100000FF, 0xFFC010A0, 0xFFFFFFFF, 0xFFDC19B9, 0.25f },
    };

    // Guards the loop below, which indexes expected with the same i as kThemes.
    ASSERT_EQ (ThemeManager::numThemes, 3);

    for (int i = 0; i < ThemeManager::numThemes; ++i)
    {
        const auto& theme = ThemeManager::kThemes[i];
        const auto& e = expected[i];
        SCOPED_TRACE (e.name);

        EXPECT_STREQ (theme.id, e.id);
        EXPECT_STREQ (theme.name, e.name);
        EXPECT_EQ (theme.background[0], e.red);
        EXPECT_EQ (theme.background[1], e.green);
        EXPECT_EQ (theme.background[2], e.blue);
        // The background bytes pack as opaque ARGB: Classic's 9, 122, 192 give 0xFF097AC0.
        EXPECT_EQ (theme.getBackgroundColour().getARGB(), 0xFF000000u | (juce::uint32) (e.red << 16) | (juce::uint32) (e.green << 8) | e.blue);
        EXPECT_EQ (theme.noise, e.noise);
        EXPECT_EQ (theme.noiseColour.getARGB(), e.noiseColour);
        EXPECT_EQ (theme.controlColour.getARGB(), e.controlColour);
        EXPECT_EQ (theme.valueTextColour.getARGB(), e.valueTextColour);
        EXPECT_EQ (theme.accentColour.getARGB(), e.accentColour);
        EXPECT_FLOAT_EQ (theme.textShadowAlpha, e.textShadowAlpha);
    }
}

TEST (ThemeManager, StartsWithClassicWithoutASettingsFile)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();

    EXPECT_EQ (themes.getCurrentIndex(), 0);
    // The address check shows getCurrentTheme hands back the table entry itself.
    EXPECT_EQ (&themes.getCurrentTheme(), &ThemeManager::kThemes[0]);
    EXPECT_EQ (&themes, &ThemeManager::getInstance());
    // Reading the default must not create the file.
    EXPECT_FALSE (settingsFile (home).exists());
}

TEST (ThemeManager, StartsWithTheStoredTheme)
{
    TemporaryHome home;
    storeThemeIndex (home, "1");
    EXPECT_STREQ (ThemeManager::getInstance().getCurrentTheme().name, "Charcoal");
}

TEST (ThemeManager, AStoredIndexOutOfRangeIsClamped)
{
    TemporaryHome home;
    storeThemeIndex (home, "7");
    EXPECT_EQ (ThemeManager::getInstance().getCurrentIndex(), 2);
}

TEST (ThemeManager, ChoosingTheCurrentThemeDoesNothing)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();
    int calls = 0;
    themes.addListener (&calls, [&calls]
                        { ++calls; });

    themes.setTheme (0);
    themes.setTheme (-4); // clamps to the current index too

    // No callback and no file show that an unchanged index neither notifies nor saves.
    EXPECT_EQ (calls, 0);
    EXPECT_FALSE (settingsFile (home).exists());
    themes.removeListener (&calls);
}

TEST (ThemeManager, ChoosingAThemeSavesItAtOnceAndCallsBackInAscendingOwnerOrder)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();

    // Registered in the order 2, 0, 3, 1, yet expected to be called 0, 1, 2, 3: callbacks run in
    // owner-address order, not registration order.
    std::array<char, 4> owners {}; // ascending addresses
    std::vector<int> calledOwners;
    std::vector<int> indicesSeen;

    for (int owner : { 2, 0, 3, 1 })
        themes.addListener (&owners[(size_t) owner], [&, owner]
                            {
            calledOwners.push_back (owner);
            indicesSeen.push_back (themes.getCurrentIndex()); });

    themes.setTheme (1);

    EXPECT_EQ (calledOwners, (std::vector<int> { 0, 1, 2, 3 }));
    // Every callback saw index 1, so the current index is updated before any listener runs.
    EXPECT_EQ (indicesSeen, (std::vector<int> (4, 1)));
    EXPECT_EQ (themes.getCurrentIndex(), 1);
    EXPECT_EQ (storedValue (home, "themeIndex"), "1");

    for (auto& owner : owners)
        themes.removeListener (&owner);
}

TEST (ThemeManager, IndicesOutOfRangeAreClamped)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();

    // Each step changes the index, so each also saves: from 0, 7 clamps to 2, then -3 to 0, 1
    // stays 1, and 99 clamps to 2.
    for (auto [requested, expected] : { std::pair { 7, 2 }, { -3, 0 }, { 1, 1 }, { 99, 2 } })
    {
        themes.setTheme (requested);
        EXPECT_EQ (themes.getCurrentIndex(), expected) << requested;
        EXPECT_EQ (storedValue (home, "themeIndex"), juce::String (expected)) << requested;
    }
}

TEST (ThemeManager, RegisteringAnOwnerAgainReplacesItsCallback)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();
    int owner = 0;
    int firstCalls = 0, secondCalls = 0;

    themes.addListener (&owner, [&]
                        { ++firstCalls; });
    // Same owner address, so the second registration replaces the first callback rather than
    // adding one.
    themes.addListener (&owner, [&]
                        { ++secondCalls; });
    themes.setTheme (2);

    EXPECT_EQ (firstCalls, 0);
    EXPECT_EQ (secondCalls, 1);
    themes.removeListener (&owner);
}

TEST (ThemeManager, RemovingOwners)
{
    TemporaryHome home;
    auto& themes = ThemeManager::getInstance();
    int kept = 0, removed = 0, neverRegistered = 0, empty = 0;
    int keptCalls = 0, removedCalls = 0;

    themes.addListener (&kept, [&]
                        { ++keptCalls; });
    themes.addListener (&removed, [&]
                        { ++removedCalls; });
    // An owner registered with a null callback; setTheme (1) below must get past it.
    themes.addListener (&empty, nullptr);

    themes.removeListener (&removed);
    // Removing an owner never added, and removing one twice, leave the other registrations as they
    // were.
    themes.removeListener (&neverRegistered);
    themes.removeListener (&removed);
    themes.setTheme (1);

    EXPECT_EQ (keptCalls, 1);
    EXPECT_EQ (removedCalls, 0);

    themes.removeListener (&kept);
    // After its removal the kept owner is no longer called.
    themes.setTheme (2);
    EXPECT_EQ (keptCalls, 1);
    themes.removeListener (&empty);
}

// With both modules open, the theme chosen in one must survive the other saving its width.
TEST (ThemeManager, AChosenThemeSurvivesTheOtherModuleSavingItsWidth)
{
    TemporaryHome home;
    storeThemeIndex (home, "0");
    // Constructed before the theme changes, so its in-memory copy holds themeIndex 0; the checks
    // below show its width write keeps the saved 2 instead of writing back its 0.
    SettingsManager otherModule; // has read theme 0

    ThemeManager::getInstance().setTheme (2);
    otherModule.writeWindowWidth (960);

    EXPECT_EQ (storedValue (home, "themeIndex"), "2");
    EXPECT_EQ (storedValue (home, "windowWidth"), "960");
}
