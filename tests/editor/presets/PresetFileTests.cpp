/*
 * Checks the preset file format and its reader and writer. On the writing side it covers the exact
 * bytes written for a parameter tree, replacing old content whole, refusing to write without a
 * folder, and the file a name maps to. The expected document is rebuilt independently from the
 * expected parameter IDs and the processor's plain values, then compared byte for byte. Reading
 * must accept a byte-order mark and UTF-16. It must return null for each damaged byte sequence,
 * for missing files, folders, an endless device and oversized files. Each test works in a
 * temporary home folder.
 */
#include "editor/presets/PresetFile.h"
#include "support/ExpectedParameters.h"
#include "support/ProcessorHelpers.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
juce::File homeFolder (const TemporaryHome& home)
{
    return juce::File (home.path().string());
}

// Reads the raw bytes, so CR LF pairs and any mark survive for exact comparison.
std::string fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

// The document the preset file must hold for the processor's current values: the declaration,
// an empty line, the root's start tag, one indented child per parameter sorted by ID, the end
// tag, every line ended by CR LF. Values are in the framework's XML text form of a double.
std::string expectedDocument (ZeltoAudioProcessor& processor)
{
    // Sorting gives the order the file must use; CUTOFF, for instance, comes before LFO_SPEED_IDX
    // and LFO_WAVEFORM.
    std::vector<std::string> ids;
    for (const auto& parameter : ExpectedParameters::all())
        ids.push_back (parameter.id);
    std::sort (ids.begin(), ids.end());

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n";

    for (const auto& id : ids)
    {
        // juce::var's text for a double is what the file holds, so 2500 becomes 2500.0, as the
        // literal check below expects.
        const auto value = juce::var ((double) ProcessorHelpers::plain (processor, id.c_str())).toString();
        text += "  <PARAM id=\"" + id + "\" value=\"" + value.toStdString() + "\"/>\r\n";
    }

    return text + "</Parameters>\r\n";
}
} // namespace

TEST (PresetFileLayout, IsTheParameterTreeIndentedWithCrLfAfterTheDeclarationAndABlankLine)
{
    TemporaryHome home;
    ZeltoAudioProcessor processor;
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
    ProcessorHelpers::setPlain (processor, "LFO_WAVEFORM", 5.0f);

    const auto file = homeFolder (home).getChildFile ("Bright.zelto");
    ASSERT_TRUE (PresetFile::write (processor.parameters.copyState(), file));

    const auto bytes = fileBytes (file);
    EXPECT_EQ (bytes, expectedDocument (processor));

    // The forms the Part spells out, independent of how the expected text is built.
    EXPECT_EQ (bytes.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n  <PARAM id=\"CUTOFF\" value=\"2500.0\"/>\r\n", 0), 0u);
    EXPECT_NE (bytes.find ("\r\n  <PARAM id=\"LFO_SPEED_IDX\" value=\"13.0\"/>\r\n"), std::string::npos);
    EXPECT_NE (bytes.find ("\r\n  <PARAM id=\"LFO_WAVEFORM\" value=\"5.0\"/>\r\n"), std::string::npos);
    // Equal counts of LF and CR back up the CR LF forms checked above.
    EXPECT_EQ (std::count (bytes.begin(), bytes.end(), '\n'), std::count (bytes.begin(), bytes.end(), '\r'));
    // The end tag followed by CR LF is 15 characters.
    EXPECT_EQ (bytes.substr (bytes.size() - 15), "</Parameters>\r\n");

    // No temporary file is left beside it.
    EXPECT_EQ (homeFolder (home).findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

TEST (PresetFileLayout, ReplacesAnExistingFileWhole)
{
    TemporaryHome home;
    ZeltoAudioProcessor processor;
    const auto file = homeFolder (home).getChildFile ("Old.zelto");
    // 400 repeats of a 23-character phrase give 9200 characters, more than the preset. An exact
    // match afterwards shows the old tail was cut.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("longer than the preset ", 400)));

    ASSERT_TRUE (PresetFile::write (processor.parameters.copyState(), file));
    EXPECT_EQ (fileBytes (file), expectedDocument (processor));
}

TEST (PresetFileLayout, WritingFailsWithoutAFolder)
{
    TemporaryHome home;
    ZeltoAudioProcessor processor;
    const auto file = homeFolder (home).getChildFile ("missing/Pad.zelto");

    EXPECT_FALSE (PresetFile::write (processor.parameters.copyState(), file));
    // An empty tree and a default File are refused too, not only a missing parent folder.
    EXPECT_FALSE (PresetFile::write ({}, homeFolder (home).getChildFile ("Pad.zelto")));
    EXPECT_FALSE (PresetFile::write (processor.parameters.copyState(), juce::File()));
    EXPECT_FALSE (file.exists());
}

TEST (PresetFileLocation, EveryNameStaysDirectlyInsideTheFolder)
{
    const juce::File folder ("/tmp/zelto-presets");

    // Each of these stays a literal file name in the folder with the extension added. The
    // parent-folder and empty names become plain file names too, so none of them reaches another
    // folder.
    for (const auto* name : { "Pad", "~Pad", "~", "~root", "..", "...", ".hidden", " Pad ", "a\\b", "" })
    {
        const auto file = PresetFile::inFolder (folder, name);
        EXPECT_EQ (file.getParentDirectory(), folder) << name;
        EXPECT_EQ (file.getFileName(), juce::String (name) + ".zelto") << name;
    }

    // Names containing a forward slash, home and root paths among them, map to a default File
    // instead of a path.
    for (const auto* name : { "a/b", "../x", "/etc/passwd", "~/Pad" })
        EXPECT_EQ (PresetFile::inFolder (folder, name), juce::File()) << name;

    EXPECT_EQ (PresetFile::inFolder (juce::File(), "Pad"), juce::File());
}

TEST (PresetFileReading, ReadsBackWhatWasWritten)
{
    TemporaryHome home;
    ZeltoAudioProcessor processor;
    const auto state = processor.parameters.copyState();
    const auto file = homeFolder (home).getChildFile ("Pad.zelto");
    ASSERT_TRUE (PresetFile::write (state, file));

    const auto xml = PresetFile::read (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (juce::ValueTree::fromXml (*xml).isEquivalentTo (state));
}

// What text editors may make of a preset file written by the plug-in: with a UTF-8 byte-order
// mark, or as UTF-16 with one, in either byte order. Each reads as the file itself.
TEST (PresetFileReading, AByteOrderMarkIsSkippedAndUtf16Decoded)
{
    TemporaryHome home;
    ZeltoAudioProcessor processor;
    ProcessorHelpers::setPlain (processor, "CUTOFF", 2500.0f);
    const auto file = homeFolder (home).getChildFile ("Pad.zelto");
    ASSERT_TRUE (PresetFile::write (processor.parameters.copyState(), file));
    const auto written = PresetFile::read (file);
    ASSERT_NE (written, nullptr);

    const auto text = juce::String::fromUTF8 (fileBytes (file).c_str());
    // One stream per encoding, each starting with its mark. The UTF-16 streams get one 16-bit unit
    // per character of the text.
    juce::MemoryOutputStream utf8, littleEndian, bigEndian;
    utf8.write ("\xef\xbb\xbf", 3);
    utf8 << text;
    littleEndian.writeShort ((short) 0xfeff);
    bigEndian.writeShortBigEndian ((short) 0xfeff);

    for (auto c = text.getCharPointer(); ! c.isEmpty(); ++c)
    {
        littleEndian.writeShort ((short) *c);
        bigEndian.writeShortBigEndian ((short) *c);
    }

    for (auto* stream : { &utf8, &littleEndian, &bigEndian })
    {
        const auto marked = homeFolder (home).getChildFile ("Marked.zelto");
        ASSERT_TRUE (marked.replaceWithData (stream->getData(), stream->getDataSize()));

        const auto xml = PresetFile::read (marked);
        ASSERT_NE (xml, nullptr);
        // Compared with the element read from the unmarked file, with attribute order taken into
        // account.
        EXPECT_TRUE (xml->isEquivalentTo (written.get(), false));
    }
}

namespace
{
struct DamagedCase
{
    const char* label;
    std::string bytes;
};

void PrintTo (const DamagedCase& c, std::ostream* os) { *os << c.label; }

std::vector<DamagedCase> damagedCases()
{
    // A small valid preset; the truncated case keeps its first half.
    const std::string good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n  <PARAM id=\"CUTOFF\" value=\"500.0\"/>\r\n</Parameters>\r\n";

    // Strings built with an explicit length keep their embedded zero bytes, where a plain literal
    // would end.
    return {
        { "empty", "" },
        { "notXml", "this is not a preset" },
        { "truncated", good.substr (0, good.size() / 2) },
        { "onlyTheDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" },
        { "invalidByte", "<Parameters><PARAM id=\"CUTOFF\" value=\"5\xff\"/></Parameters>" },
        { "overlongSlash", "<Parameters><PARAM id=\"\xc0\xaf\" value=\"5\"/></Parameters>" },
        { "strayContinuationByte", "<Parameters>\x80</Parameters>" },
        { "truncatedSequenceAtTheEnd", "<Parameters/>\xe2\x80" },
        { "surrogate", "<Parameters><PARAM id=\"\xed\xa0\x80\"/></Parameters>" },
        { "nulBytes", std::string ("<Parameters>\0\0</Parameters>", 27) },
        { "utf16WithoutAMark", std::string ("<\0P\0/\0>\0", 8) },
        { "utf16WithALoneSurrogate", std::string ("\xff\xfe<\0P\0 \0x\0=\0\"\0\x3c\xd8\"\0/\0>\0", 22) },
        { "utf16WithAnOddByte", std::string ("\xff\xfe<\0P\0/\0>\0\n", 11) },
        { "utf8MarkTwice", "\xef\xbb\xbf\xef\xbb\xbf<Parameters/>" },
    };
}

class PresetFileRefusal : public ::testing::TestWithParam<DamagedCase>
{
};
} // namespace

TEST_P (PresetFileRefusal, DamagedBytesGiveNoDocument)
{
    TemporaryHome home;
    const auto file = homeFolder (home).getChildFile ("Damaged.zelto");
    // Writes the bytes unchanged, so the reader sees exactly the damaged sequence.
    ASSERT_TRUE (file.replaceWithData (GetParam().bytes.data(), GetParam().bytes.size()));

    EXPECT_EQ (PresetFile::read (file), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Cases, PresetFileRefusal, ::testing::ValuesIn (damagedCases()), [] (const auto& param)
                          { return std::string (param.param.label); });

TEST (PresetFileReading, MissingFilesFoldersAndDevicesGiveNoDocument)
{
    TemporaryHome home;
    const auto folder = homeFolder (home);

    EXPECT_EQ (PresetFile::read (folder.getChildFile ("missing.zelto")), nullptr);
    EXPECT_EQ (PresetFile::read (juce::File()), nullptr);

    ASSERT_TRUE (folder.getChildFile ("folder.zelto").createDirectory());
    EXPECT_EQ (PresetFile::read (folder.getChildFile ("folder.zelto")), nullptr);

    // An endless device behind a preset name must not be read forever.
    std::filesystem::create_symlink ("/dev/zero", (home.path() / "zero.zelto"));
    // Through a link to /dev/zero, the preset name leads to a device that never ends; the read
    // must return null rather than keep reading.
    EXPECT_EQ (PresetFile::read (folder.getChildFile ("zero.zelto")), nullptr);
}

// A preset is a few kilobytes: a file of more than a megabyte is not read into memory at a click.
TEST (PresetFileReading, AFileLargerThanAnyPresetGivesNoDocument)
{
    TemporaryHome home;
    const auto folder = homeFolder (home);
    const std::string preset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters><PARAM id=\"CUTOFF\" value=\"300.0\"/></Parameters>\n";

    const auto small = folder.getChildFile ("Small.zelto");
    ASSERT_TRUE (small.replaceWithText (preset));
    EXPECT_NE (PresetFile::read (small), nullptr);

    const auto large = folder.getChildFile ("Large.zelto");
    // A comment of 1 << 20, that is 1048576, spaces keeps the document valid, so only its size,
    // over a megabyte, can make the read fail.
    ASSERT_TRUE (large.replaceWithText (preset + "<!--" + std::string (1 << 20, ' ') + "-->\n"));
    EXPECT_EQ (PresetFile::read (large), nullptr);
}
