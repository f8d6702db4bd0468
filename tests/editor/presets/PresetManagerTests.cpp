/*
 * Checks three things in the preset manager: name cleaning, the locations of the user and factory
 * folders, and the listing of presets in a folder. The sanitiseName cases are parameterised. Each
 * typed name maps to its cleaned form, or to an empty string when the name is refused, within
 * limits of 128 characters and 236 UTF-8 bytes. The folder tests run in a temporary home and
 * follow the XDG configuration setting. The listing tests write files into a fresh folder and
 * compare the sorted names.
 */
#include "editor/presets/PresetManager.h"
#include "support/JucePrinters.h"
#include "support/PresetFixtures.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
juce::File homeFolder (const TemporaryHome& home)
{
    return juce::File (home.path().string());
}

struct SanitiseCase
{
    const char* label;
    juce::String typed;
    juce::String expected;
};

void PrintTo (const SanitiseCase& c, std::ostream* os) { *os << c.label; }

std::vector<SanitiseCase> sanitiseCases()
{
    // Builders for runs of one-, two-, three- and four-byte characters, plus chars for a string
    // made from code points, so that the byte limits can be reached exactly.
    const auto x = [] (int n)
    { return juce::String::repeatedString ("x", n); };

    const auto eAcute = juce::String::fromUTF8 ("\xc3\xa9");
    const auto e = [&] (int n)
    { return juce::String::repeatedString (eAcute, n); };
    const auto kanji = [] (int n)
    { return juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), n); };
    const auto emoji = [] (int n)
    { return juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9"), n); };
    const auto chars = [] (std::initializer_list<juce::juce_wchar> list)
    {
        juce::String text;
        for (auto c : list)
            text += c;
        return text;
    };

    // The limits traced. x (200) keeps 128 characters, and x (135) + ".long" is cut before the
    // extension to 123 + 5 = 128. e (119) is 238 bytes and drops to e (118), 236. kanji (78) is
    // 234 bytes, where 79 would be 237, and emoji (59) is 236. "a" + e (117) is 235, one more
    // would be 237. x (127) plus one two-byte character is 128 characters and 129 bytes, within
    // both limits. e (117) plus two blanks reaches 236, and the blanks left at the cut are
    // trimmed.
    return {
        { "trimmed", "  Warm Pad  ", "Warm Pad" },
        { "colonAndQuestionMarkRemoved", "Lead: Wide?", "Lead Wide" },
        { "trimmedAgainAfterRemoval", "? Bass", "Bass" },
        { "threeDotsKept", "...", "..." },
        { "everyRemovedCharacter", "a\"#@,;:<>*^|?b", "ab" },
        { "innerBlanksKept", "Big   Room", "Big   Room" },
        { "slashRefused", "a/b", "" },
        { "backslashRefused", "a\\b", "" },
        { "parentRefused", "..", "" },
        { "parentPathRefused", "../x", "" },
        { "parentAfterBlanksRefused", "  ..  ", "" },
        { "empty", "", "" },
        { "blank", "   ", "" },
        { "onlyRemovedCharacters", "***", "" },
        { "longNameCut", x (200), x (128) },
        { "longNameKeepsShortExtension", x (135) + ".long", x (123) + ".long" },
        { "longNameWithEarlyDotCut", "a.b" + x (200), "a.b" + x (125) },
        // The file name and the temporary file a save writes beside it ("_temp", eight hex
        // digits, ".zelto": 19 bytes more) must fit in 255 bytes: at most 236 bytes of name, cut
        // between characters.
        { "twoByteCharactersFitUpTo236Bytes", e (118), e (118) },
        { "twoByteCharactersCutTo236Bytes", e (119), e (118) },
        { "twoByteCharactersCutAfterTheCharacterCut", e (200), e (118) },
        { "aCutNeverSplitsACharacter", "a" + e (128), "a" + e (117) },
        { "threeByteCharactersCut", kanji (80), kanji (78) },
        { "fourByteCharactersCut", emoji (128), emoji (59) },
        { "asciiKeepsTheCharacterCut", x (127) + eAcute, x (127) + eAcute },
        { "blanksBeforeTheCutTrimmed", e (117) + "  " + e (5), e (117) },
        // Control characters and direction overrides are removed: they hide in a file name or
        // show it turned around.
        { "tabRemoved", "Warm\tPad", "WarmPad" },
        { "otherC0ControlsRemoved", chars ({ 'a', 1, '\n', '\r', 0x1b, '[', 'b', 0x1f }), "a[b" },
        { "deleteAndC1ControlsRemoved", chars ({ 'a', 0x7f, 0x80, 0x85, 0x9b, 0x9f, 'b' }), "ab" },
        { "directionOverridesRemoved", chars ({ 0x202e, 'd', 'a', 'B' }), "daB" },
        { "everyEmbeddingOverrideAndIsolateRemoved", chars ({ 'a', 0x202a, 0x202b, 0x202c, 0x202d, 0x202e, 0x2066, 0x2067, 0x2068, 0x2069, 'b' }), "ab" },
        { "neighboursOfTheRemovedRangesKept", chars ({ 'a', 0xa0, 0x2029, 0x202f, 0x2065, 0x206a, 'b' }), chars ({ 'a', 0xa0, 0x2029, 0x202f, 0x2065, 0x206a, 'b' }) },
        { "blanksInsideControlsTrimmed", chars ({ 0x2066, ' ', 'P', 'a', 'd', ' ', 0x2069 }), "Pad" },
        { "onlyControls", chars ({ 0x202e, 0x85, 1 }), "" },
        { "parentHiddenByAnOverrideRefused", chars ({ '.', 0x202e, '.' }), "" },
        // A "~" is an ordinary character of a name; the file still lands in the preset folder.
        { "leadingTildeKept", "~Pad", "~Pad" },
        { "leadingTildesAndBlanksKept", " ~ ~Pad ", "~ ~Pad" },
        { "onlyTilde", "~", "~" },
        { "tildeHomePathRefused", "~/Pad", "" },
        { "tildeAfterRemovedCharacterKept", ":~Pad", "~Pad" },
        { "innerAndTrailingTildesKept", "Pad~2~", "Pad~2~" },
    };
}

class SanitiseName : public ::testing::TestWithParam<SanitiseCase>
{
};
} // namespace

TEST_P (SanitiseName, CleansTheTypedName)
{
    const auto& c = GetParam();
    // Removal happens before trimming and before the parent check, so "? Bass" becomes "Bass", and
    // a dot, an override and a dot become the refused "..".
    EXPECT_EQ (PresetManager::sanitiseName (c.typed), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Cases, SanitiseName, ::testing::ValuesIn (sanitiseCases()), [] (const auto& param)
                          { return std::string (param.param.label); });

TEST (PresetFolders, TheUserFolderLiesInTheConfigurationFolderAndIsMadeOnEveryCall)
{
    TemporaryHome home;
    auto& manager = PresetManager::getInstance();
    // getInstance returns one shared object.
    EXPECT_EQ (&manager, &PresetManager::getInstance());

    const auto expected = homeFolder (home).getChildFile (".config/Quintrel/Zelto/Presets");
    // The folder does not exist before the first call, so that call itself must create it.
    EXPECT_FALSE (expected.exists());

    EXPECT_EQ (manager.getUserPresetsDirectory(), expected);
    EXPECT_TRUE (expected.isDirectory());

    // Removed with its parents, it comes back.
    ASSERT_TRUE (homeFolder (home).getChildFile (".config/Quintrel").deleteRecursively());
    EXPECT_EQ (manager.getUserPresetsDirectory(), expected);
    EXPECT_TRUE (expected.isDirectory());
}

TEST (PresetFolders, TheUserFolderFollowsTheConfigurationFolderOfTheUsersXdgSettings)
{
    TemporaryHome home;
    const auto config = homeFolder (home).getChildFile ("my config");
    const auto dirs = homeFolder (home).getChildFile (".config/user-dirs.dirs");
    ASSERT_TRUE (dirs.getParentDirectory().createDirectory());
    // The setting line has blanks around it, a $HOME reference and a folder name with a space; the
    // music line does not affect the result.
    ASSERT_TRUE (dirs.replaceWithText ("# written by hand\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_CONFIG_HOME = \"$HOME/my config\"\n"));

    // Only an existing folder counts.
    EXPECT_EQ (PresetManager::getInstance().getUserPresetsDirectory(), homeFolder (home).getChildFile (".config/Quintrel/Zelto/Presets"));

    ASSERT_TRUE (config.createDirectory());
    EXPECT_EQ (PresetManager::getInstance().getUserPresetsDirectory(), config.getChildFile ("Quintrel/Zelto/Presets"));
}

TEST (PresetFolders, TheFactoryFolderLiesBesideTheModuleAndIsNeverMade)
{
    // The running program's path, read from /proc; the factory folder is expected as Presets
    // beside it.
    const auto program = std::filesystem::read_symlink ("/proc/self/exe");
    const auto expected = juce::File (program.parent_path().string()).getChildFile ("Presets");

    EXPECT_EQ (PresetManager::getFactoryPresetsDirectory(), expected);
}

namespace
{
class PresetListing : public ::testing::Test
{
protected:
    // Each test starts from an empty folder inside its own temporary home.
    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }

    void addFiles (std::initializer_list<const char*> names)
    {
        for (auto* name : names)
            ASSERT_TRUE (PresetFixtures::writeFile (folder, name, PresetFixtures::bytes ("x")).existsAsFile());
    }

    TemporaryHome home;
    // Initialised after home, which is declared first, so the temporary home exists when this path
    // is built.
    juce::File folder = homeFolder (home).getChildFile ("list");
};
} // namespace

TEST_F (PresetListing, ListsOnlyPresetFilesDirectlyInTheFolderSortedByCharacterCode)
{
    // Only names ending in the preset extension count. notes.txt, the .bak copy, the bare word
    // without a dot, a folder named like a preset and a file in a subfolder are all left out.
    addFiles ({ "b.zelto", "A.zelto", "a.zelto", "notes.txt", "a.zelto.bak", "zelto" });
    ASSERT_TRUE (folder.getChildFile ("x.zelto").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("sub/inner.zelto").replaceWithText ("x"));

    // Sorted by character code, upper case before lower case, so A precedes a.
    EXPECT_EQ (PresetManager::scanPresets (folder), juce::StringArray ({ "A", "a", "b" }));
}

TEST_F (PresetListing, NamesKeepTheirCaseInnerDotsAndLeadingDots)
{
    // The extension is matched in any case and removed once; a file named only the extension keeps
    // that whole name.
    addFiles ({ "Deep.ZELTO", "Pad.v2.zelto", ".hidden.zelto", ".zelto", "~hand.zelto", "9.zelto", "10.zelto", "Zap.Zelto" });

    // Code order puts dots before digits, "10" before "9", and capitals before "~".
    EXPECT_EQ (PresetManager::scanPresets (folder),
               juce::StringArray ({ ".hidden", ".zelto", "10", "9", "Deep", "Pad.v2", "Zap", "~hand" }));
}

TEST_F (PresetListing, AMissingFolderOrAFileListsNothingAndCreatesNothing)
{
    const auto missing = folder.getChildFile ("missing");
    EXPECT_TRUE (PresetManager::scanPresets (missing).isEmpty());
    // Listing never creates the folder it is asked about.
    EXPECT_FALSE (missing.exists());

    addFiles ({ "plain.zelto" });
    EXPECT_TRUE (PresetManager::scanPresets (folder.getChildFile ("plain.zelto")).isEmpty());
    EXPECT_TRUE (PresetManager::scanPresets (juce::File()).isEmpty());
}
