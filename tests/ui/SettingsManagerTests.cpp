#include "support/HostileStoredXml.h"
#include "support/ReturnsInTime.h"
#include "support/TemporaryHome.h"
#include "ui/SettingsManager.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace
{
juce::File settingsFile (const TemporaryHome& home)
{
    return juce::File (home.path().string()).getChildFile ("Quintrel").getChildFile ("Zelto.settings");
}

// A settings file as another module (or an older version) left it.
void writeSettingsFile (const TemporaryHome& home, const juce::StringPairArray& values)
{
    juce::XmlElement root ("PROPERTIES");

    for (auto& key : values.getAllKeys())
    {
        auto* value = root.createNewChildElement ("VALUE");
        value->setAttribute ("name", key);
        value->setAttribute ("val", values[key]);
    }

    auto file = settingsFile (home);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (root.writeTo (file));
}

// The keys and values on disk, read without the framework's properties file.
std::map<juce::String, juce::String> valuesOnDisk (const TemporaryHome& home)
{
    std::map<juce::String, juce::String> values;

    if (auto xml = juce::parseXML (settingsFile (home)))
    {
        EXPECT_EQ (xml->getTagName(), "PROPERTIES");

        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            values[value->getStringAttribute ("name")] = value->getStringAttribute ("val");
    }

    return values;
}

juce::StringPairArray keyValues (std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    juce::StringPairArray values;

    for (auto [key, value] : pairs)
        values.set (key, value);

    return values;
}
} // namespace

TEST (SettingsManager, FileIsQuintrelZeltoSettingsInTheHomeFolder)
{
    TemporaryHome home;
    SettingsManager settings;
    ASSERT_NE (settings.getProperties(), nullptr);
    EXPECT_EQ (settings.getProperties()->getFile(), settingsFile (home));
}

TEST (SettingsManager, NothingIsWrittenUntilAValueIs)
{
    TemporaryHome home;

    {
        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), 640);
        EXPECT_EQ (settings.readThemeIndex(), 0);
    }

    EXPECT_FALSE (settingsFile (home).exists());
    EXPECT_FALSE (settingsFile (home).getParentDirectory().exists());
}

TEST (SettingsManager, AWriteReachesTheDiskAtOnceAsXml)
{
    TemporaryHome home;
    SettingsManager settings;

    settings.writeWindowWidth (800);

    auto xml = juce::parseXML (settingsFile (home));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    ASSERT_EQ (xml->getNumChildElements(), 1);
    auto* value = xml->getChildElement (0);
    EXPECT_EQ (value->getTagName(), "VALUE");
    EXPECT_EQ (value->getStringAttribute ("name"), "windowWidth");
    EXPECT_EQ (value->getStringAttribute ("val"), "800");
    EXPECT_FALSE (settings.getProperties()->needsToBeSaved());

    settings.writeThemeIndex (2);
    EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "windowWidth", "800" }, { "themeIndex", "2" } }));
}

TEST (SettingsManager, ReadsClampTheStoredValues)
{
    struct Case
    {
        const char* stored; // nullptr: the key is absent
        int windowWidth;
        int themeIndex;
    };

    const Case cases[] = {
        { nullptr, 640, 0 },
        { "100", 320, 2 },
        { "319", 320, 2 },
        { "320", 320, 2 },
        { "1280", 1280, 2 },
        { "1281", 1280, 2 },
        { "5000", 1280, 2 },
        { "-3", 320, 0 },
        { "7", 320, 2 },
        { "abc", 320, 0 },
        { "", 320, 0 },
        { "700px", 700, 2 },
        { "1.9", 320, 1 },
        { "+700", 700, 2 },
    };

    for (auto [stored, expectedWidth, expectedTheme] : cases)
    {
        SCOPED_TRACE (stored != nullptr ? stored : "absent");
        TemporaryHome home;
        writeSettingsFile (home, stored != nullptr ? keyValues ({ { "windowWidth", stored }, { "themeIndex", stored } }) : keyValues ({}));

        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), expectedWidth);
        EXPECT_EQ (settings.readThemeIndex(), expectedTheme);
    }
}

TEST (SettingsManager, KeysAreCaseSensitive)
{
    TemporaryHome home;
    writeSettingsFile (home, keyValues ({ { "WindowWidth", "900" }, { "themeindex", "2" } }));

    SettingsManager settings;
    EXPECT_EQ (settings.readWindowWidth(), 640);
    EXPECT_EQ (settings.readThemeIndex(), 0);
}

TEST (SettingsManager, WritesClampTheValues)
{
    struct Case
    {
        int width, storedWidth, theme, storedTheme;
    };

    for (auto [width, storedWidth, theme, storedTheme] : { Case { 100, 320, -3, 0 }, Case { 5000, 1280, 7, 2 }, Case { 777, 777, 1, 1 } })
    {
        TemporaryHome home;
        SettingsManager settings;
        settings.writeWindowWidth (width);
        settings.writeThemeIndex (theme);

        auto values = valuesOnDisk (home);
        EXPECT_EQ (values["windowWidth"], juce::String (storedWidth));
        EXPECT_EQ (values["themeIndex"], juce::String (storedTheme));
    }
}

TEST (SettingsManager, WritingTheStoredValueLeavesTheFileAlone)
{
    TemporaryHome home;
    writeSettingsFile (home, keyValues ({ { "windowWidth", "800" }, { "themeIndex", "1" } }));

    // A marker that any rewrite of the file would drop.
    auto file = settingsFile (home);
    ASSERT_TRUE (file.appendText ("<!-- untouched -->\n"));
    auto before = file.loadFileAsString();

    SettingsManager settings;
    settings.writeWindowWidth (800);
    settings.writeThemeIndex (1);

    EXPECT_EQ (file.loadFileAsString(), before);
}

TEST (SettingsManager, OtherKeysSurviveAWrite)
{
    TemporaryHome home;
    writeSettingsFile (home, keyValues ({ { "windowWidth", "700" }, { "lastPresetFolder", "/tmp/presets" }, { "Colour", "#FF00FF" } }));

    SettingsManager settings;
    settings.writeThemeIndex (2);

    EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "windowWidth", "700" }, { "lastPresetFolder", "/tmp/presets" }, { "Colour", "#FF00FF" }, { "themeIndex", "2" } }));
}

TEST (SettingsManager, AFileThatDoesNotParseReadsAsEmptyAndIsReplacedByTheFirstWrite)
{
    TemporaryHome home;
    auto file = settingsFile (home);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"windowWidth\" val=\"900\""));

    SettingsManager settings;
    EXPECT_EQ (settings.readWindowWidth(), 640);

    settings.writeThemeIndex (1);
    EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "themeIndex", "1" } }));
}

// Both modules keep the whole file in memory and write all of it back. Each write first takes
// the other module's latest values, so that neither reverts what the other saved.
TEST (SettingsManager, AWriteKeepsWhatTheOtherModuleSavedMeanwhile)
{
    TemporaryHome home;
    SettingsManager vst3;
    SettingsManager clap;

    clap.writeThemeIndex (2);
    vst3.writeWindowWidth (900);
    EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "themeIndex", "2" }, { "windowWidth", "900" } }));

    clap.writeWindowWidth (1000);
    vst3.writeThemeIndex (1);
    EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "themeIndex", "1" }, { "windowWidth", "1000" } }));
}

TEST (SettingsManager, AWriteOfTheValueThisModuleLastSawStillOverridesTheOtherModule)
{
    TemporaryHome home;
    SettingsManager vst3;
    SettingsManager clap;

    vst3.writeWindowWidth (800);
    clap.writeWindowWidth (1000);

    // 800 is what this module holds in memory, but the file now says 1000.
    vst3.writeWindowWidth (800);
    EXPECT_EQ (valuesOnDisk (home)["windowWidth"], "800");
}

TEST (SettingsManager, OneInstancePerModule)
{
    auto& settings = SettingsManager::getInstance();
    EXPECT_EQ (&settings, &SettingsManager::getInstance());
    EXPECT_NE (settings.getProperties(), nullptr);
}

// A damaged settings file must not reach the framework's XML parser, which trusts its input;
// it reads as no file at all, and the next write replaces it.
TEST (SettingsManager, ADamagedFileReadsAsDefaultsAndIsReplacedByTheNextWrite)
{
    std::string deeplyNested;
    for (int i = 0; i < 100000; ++i)
        deeplyNested += "<VALUE>";

    const std::string damages[] = {
        "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"windowWidth\" val=\"900\"/></PROPER\xFFTIES>",
        "<?xml version=\"1.0\"?><PROPERTIES>" + deeplyNested,
    };

    for (const auto& damaged : damages)
    {
        TemporaryHome home;
        auto file = settingsFile (home);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithData (damaged.data(), damaged.size()));

        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), 640);
        EXPECT_EQ (settings.readThemeIndex(), 0);

        settings.writeThemeIndex (2);
        EXPECT_EQ (valuesOnDisk (home)["themeIndex"], "2");

        // Damaged again behind the manager's back, before its next write reloads the file.
        ASSERT_TRUE (file.replaceWithData (damaged.data(), damaged.size()));
        settings.writeWindowWidth (700);
        EXPECT_EQ (valuesOnDisk (home)["windowWidth"], "700");
    }
}

namespace
{
void writeRaw (const TemporaryHome& home, const std::string& bytes)
{
    auto file = settingsFile (home);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

const std::string goodSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                 "  <VALUE name=\"windowWidth\" val=\"900\"/>\r\n  <VALUE name=\"themeIndex\" val=\"1\"/>\r\n"
                                 "</PROPERTIES>\r\n";
} // namespace

// The texts that hang, crash or mislead the framework's XML parser, as a settings file: the
// manager is made, reads the defaults, and its next write replaces the file.
TEST (SettingsManager, AFileTheFrameworksParserWouldMishandleReadsAsDefaults)
{
    auto cases = HostileStoredXml::parserFaults (70000);
    cases.push_back ({ "RepeatedValue", "<PROPERTIES><VALUE name=\"windowWidth\" val=\"900\" val=\"700\"/></PROPERTIES>" });
    // The framework's loader writes a value held as elements on one line, and crashes on an
    // element after text.
    cases.push_back ({ "ValueWithAnElementAfterText", "<PROPERTIES><VALUE name=\"k\"><x>t<y><z/></y></x></VALUE></PROPERTIES>" });

    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        TemporaryHome home;
        writeRaw (home, text);

        std::unique_ptr<SettingsManager> settings;
        expectReturnsInTime ([&settings]
                             { settings = std::make_unique<SettingsManager>(); });
        EXPECT_EQ (settings->readWindowWidth(), 640);
        EXPECT_EQ (settings->readThemeIndex(), 0);

        settings->writeThemeIndex (2);
        EXPECT_EQ (valuesOnDisk (home), (std::map<juce::String, juce::String> { { "themeIndex", "2" } }));
    }
}

// The framework reads a UTF-8 byte-order mark in the settings file as no part of it, and so does
// the check before it; UTF-16 was never read and still is not.
TEST (SettingsManager, AUtf8ByteOrderMarkIsReadAndUtf16IsNot)
{
    {
        TemporaryHome home;
        writeRaw (home, "\xef\xbb\xbf" + goodSettings);
        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), 900);
        EXPECT_EQ (settings.readThemeIndex(), 1);
    }

    for (const auto bigEndian : { false, true })
    {
        TemporaryHome home;
        std::string utf16 = bigEndian ? "\xfe\xff" : "\xff\xfe";
        for (const auto c : goodSettings)
            utf16 += bigEndian ? std::string { '\0', c } : std::string { c, '\0' };
        writeRaw (home, utf16);

        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), 640);
        EXPECT_EQ (settings.readThemeIndex(), 0);
        EXPECT_FALSE (settingsFile (home).exists());
    }
}

// The framework's compact binary form keeps loading.
TEST (SettingsManager, TheFrameworksBinaryFormLoads)
{
    TemporaryHome home;

    {
        auto options = SettingsManager::createOptions();
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        juce::PropertiesFile binary (options);
        binary.setValue ("windowWidth", 1000);
        binary.setValue ("themeIndex", 2);
        ASSERT_TRUE (binary.saveIfNeeded());
    }

    ASSERT_EQ (settingsFile (home).loadFileAsString().substring (0, 4), "PROP");

    SettingsManager settings;
    EXPECT_EQ (settings.readWindowWidth(), 1000);
    EXPECT_EQ (settings.readThemeIndex(), 2);
}

// The framework first reads only the start of the file, up to the root's start tag; a character
// cut at the end of that part would lead its parser past the buffer. A long file whose root starts
// early loads whole.
TEST (SettingsManager, TheRootMustStartWithinWhatTheFrameworkReadsFirst)
{
    {
        TemporaryHome home;
        std::string text = "<PROPERTIES>\n";
        for (int i = 0; i < 400; ++i)
            text += "  <VALUE name=\"key" + std::to_string (i) + "\" val=\"&#x41;&#x42;\"/>\n";
        text += "  <VALUE name=\"windowWidth\" val=\"900\"/>\n</PROPERTIES>\n";
        ASSERT_GT (text.size(), 8192u);
        writeRaw (home, text);

        SettingsManager settings;
        EXPECT_EQ (settings.readWindowWidth(), 900);
        EXPECT_EQ (settings.getProperties()->getValue ("key399"), "AB");
    }

    for (const auto& prefix : { std::string ("<!--") + std::string (8192, '-') + "-->", std::string ("<!-- -->") })
    {
        TemporaryHome home;
        // The root's start tag runs past the first 8192 bytes, a reference cut by that boundary.
        std::string text = prefix + "<PROPERTIES note=\"";
        while (text.size() < 8190)
            text += "x";
        text += "&#x41;\"><VALUE name=\"windowWidth\" val=\"900\"/></PROPERTIES>";
        writeRaw (home, text);

        std::unique_ptr<SettingsManager> settings;
        expectReturnsInTime ([&settings]
                             { settings = std::make_unique<SettingsManager>(); });
        EXPECT_EQ (settings->readWindowWidth(), 640);
        EXPECT_FALSE (settingsFile (home).exists());
    }
}

// The framework's save hands every value to its XML parser, to store one that holds XML as
// elements: a value the parser would hang on is not kept, nor one the next load could not write
// on one line; values that are XML it reads right are, and the save returns.
TEST (SettingsManager, AValueTheSaveCouldNotParseIsNotKept)
{
    TemporaryHome home;
    writeRaw (home, "<PROPERTIES>\n"
                    "  <VALUE name=\"hangs\" val=\"&lt;a&gt;&lt;?&#63;&gt;b&lt;/a&gt;\"/>\n"
                    "  <VALUE name=\"overreads\" val=\" &lt;a&gt;&amp;#x\"/>\n"
                    "  <VALUE name=\"xml\"><inner a=\"1\">text</inner></VALUE>\n"
                    "  <VALUE name=\"mixed\" val=\"&lt;x&gt;t&lt;y&gt;&lt;z/&gt;&lt;/y&gt;&lt;/x&gt;\"/>\n"
                    "  <VALUE name=\"text\" val=\"a &lt;b&gt;\"/>\n"
                    "  <VALUE name=\"windowWidth\" val=\"900\"/>\n"
                    "</PROPERTIES>\n");

    std::unique_ptr<SettingsManager> settings;
    expectReturnsInTime ([&settings]
                         {
        settings = std::make_unique<SettingsManager>();
        settings->writeThemeIndex (2); });

    EXPECT_EQ (settings->readWindowWidth(), 900);

    auto xml = juce::parseXML (settingsFile (home));
    ASSERT_NE (xml, nullptr);
    std::map<juce::String, juce::String> kept;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        kept[value->getStringAttribute ("name")] = value->getFirstChildElement() != nullptr ? value->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                                                                            : value->getStringAttribute ("val");

    EXPECT_EQ (kept, (std::map<juce::String, juce::String> { { "xml", "<inner a=\"1\">text</inner>" }, { "text", "a <b>" }, { "windowWidth", "900" }, { "themeIndex", "2" } }));

    // The file saved loads again.
    SettingsManager reloaded;
    EXPECT_EQ (reloaded.readWindowWidth(), 900);
    EXPECT_EQ (reloaded.readThemeIndex(), 2);
}

// Only a regular file is read: a pipe behind the name would block the framework's read for good.
TEST (SettingsManager, APipeInPlaceOfTheFileIsNotRead)
{
    TemporaryHome home;
    auto file = settingsFile (home);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);

    std::unique_ptr<SettingsManager> settings;
    expectReturnsInTime ([&settings]
                         { settings = std::make_unique<SettingsManager>(); });
    EXPECT_EQ (settings->readWindowWidth(), 640);

    settings->writeWindowWidth (700);
    EXPECT_EQ (valuesOnDisk (home)["windowWidth"], "700");
}
