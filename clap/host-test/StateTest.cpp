#include "MemoryStreams.h"
#include "ZeltoClap.h"
#include "support/ExpectedParameters.h"
#include "support/HostileStoredXml.h"

#include <random>

using namespace ClapTestHost;

namespace
{
using Bytes = std::vector<unsigned char>;

// Moves every parameter away from its default, to a legal value of its own.
void setEveryParameterAwayFromDefault (HostedPlugin& plugin)
{
    InputEvents events;
    OutputEvents out;

    for (const auto& want : ExpectedParameters::all())
    {
        const auto value = want.isChoice() ? (double) want.choices.size() - 1.0
                                           : want.start + want.interval * std::round (0.37 * (want.end - want.start) / want.interval);
        events.addParameterValue (ZeltoClap::parameterIdFor (want.id), value);
    }

    plugin.flush (events, out);
}

std::vector<double> allValues (const HostedPlugin& plugin)
{
    std::vector<double> values;

    for (const auto& info : plugin.parameterInfos())
        values.push_back (plugin.value (info.id).value_or (std::numeric_limits<double>::quiet_NaN()));

    return values;
}

uint32_t littleEndian32 (const Bytes& bytes, size_t offset)
{
    return (uint32_t) bytes[offset] | (uint32_t) bytes[offset + 1] << 8 | (uint32_t) bytes[offset + 2] << 16 | (uint32_t) bytes[offset + 3] << 24;
}

// Text in JUCE's binary XML frame, its length field counting the text.
Bytes framed (const std::string& text)
{
    Bytes bytes { 'V', 'C', '2', '!' };
    const auto length = (uint32_t) text.size();

    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back ((unsigned char) (length >> shift));

    bytes.insert (bytes.end(), text.begin(), text.end());
    bytes.push_back (0);
    return bytes;
}
} // namespace

TEST_F (ZeltoClapTest, SavesExactlyTheProcessorsStateBlock)
{
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());
    ASSERT_GT (saved->size(), 9u);

    // JUCE's binary XML frame and nothing behind it: magic, length of the text, text, zero byte.
    EXPECT_EQ (std::string (saved->begin(), saved->begin() + 4), "VC2!");
    EXPECT_EQ (littleEndian32 (*saved, 4), saved->size() - 9);
    EXPECT_EQ (saved->back(), 0);

    const std::string text (saved->begin() + 8, saved->end() - 1);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>", 0), 0u) << text;
    EXPECT_EQ (text.find ('\n'), std::string::npos);

    for (const auto& want : ExpectedParameters::all())
        EXPECT_NE (text.find (std::string ("id=\"") + want.id + "\""), std::string::npos) << want.id;
}

// Hosts' streams may take or give a few bytes per call; the state must come through whole.
class ZeltoClapStateStreamTest : public ZeltoClapTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P (ZeltoClapStateStreamTest, RestoresIntoAFreshInstanceAndSavesTheSameBytes)
{
    const auto chunk = GetParam();
    setEveryParameterAwayFromDefault (*plugin);

    const auto saved = plugin->saveState (chunk);
    ASSERT_TRUE (saved.has_value());
    EXPECT_EQ (saved, plugin->saveState()) << "the stream's chunk size changed the bytes";

    auto fresh = makeInstance();
    ASSERT_TRUE (fresh->isReady());
    EXPECT_NE (allValues (*fresh), allValues (*plugin));
    ASSERT_TRUE (fresh->loadState (*saved, chunk));

    EXPECT_EQ (allValues (*fresh), allValues (*plugin));
    EXPECT_EQ (fresh->saveState(), saved);

    // The host is told to read the new values.
    ASSERT_FALSE (fresh->host().parameterRescans.empty());
    EXPECT_NE (fresh->host().parameterRescans.back() & CLAP_PARAM_RESCAN_VALUES, 0u);
    EXPECT_EQ (fresh->host().mainThreadViolations.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (ChunkSizes, ZeltoClapStateStreamTest, ::testing::Values (1, 7, 4096, std::numeric_limits<size_t>::max()));

TEST_F (ZeltoClapTest, LoadWhileActiveTakesEffect)
{
    setEveryParameterAwayFromDefault (*plugin);
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    auto other = makeInstance();
    ASSERT_TRUE (other->activate (48000.0, 512));
    ASSERT_TRUE (other->loadState (*saved));
    EXPECT_EQ (allValues (*other), allValues (*plugin));
}

TEST_F (ZeltoClapTest, RejectsDataThatIsNoStateAndChangesNothing)
{
    setEveryParameterAwayFromDefault (*plugin);
    const auto before = plugin->saveState();
    const auto valuesBefore = allValues (*plugin);
    ASSERT_TRUE (before.has_value());

    std::mt19937 random (2024);
    Bytes noise (1024 * 1024);
    for (auto& byte : noise)
        byte = (unsigned char) random();

    const std::pair<const char*, Bytes> cases[] = {
        { "empty", {} },
        { "one megabyte of noise", noise },
        { "a frame around broken XML", framed ("<Parameters><PARAM id=\"CUTOFF\" value=") },
        { "a frame around another document", framed ("<Preset><PARAM id=\"CUTOFF\" value=\"5000.0\"/></Preset>") },
        { "the frame's first eight bytes", Bytes (before->begin(), before->begin() + 8) },
    };

    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (plugin->loadState (bytes));
        EXPECT_EQ (allValues (*plugin), valuesBefore);
        EXPECT_EQ (plugin->saveState(), before);
    }
}

// Zelto's own state with bytes in its text that are not UTF-8, as damaged storage gives them.
// JUCE's XML parser reads past its buffer on such text, so it must never get there; the load
// fails and changes nothing.
TEST_F (ZeltoClapTest, RejectsAStateWhoseTextIsNotUtf8AndChangesNothing)
{
    setEveryParameterAwayFromDefault (*plugin);
    const auto before = plugin->saveState();
    const auto valuesBefore = allValues (*plugin);
    ASSERT_TRUE (before.has_value());
    const std::string text (before->begin() + 8, before->end() - 1);

    struct Damage
    {
        const char* what;
        std::string find;
        std::string replaceWith;
    };

    const Damage damages[] = {
        { "0xFF in the closing tag", "</Parameters>", "</Par\xFF"
                                                      "ameters>" },
        { "a lone continuation byte in an identifier", "id=\"CUTOFF\"", "id=\"CUT\x80OFF\"" },
        { "an overlong form of '/' in the closing tag", "</Parameters>", "<\xC0\xAFParameters>" },
    };

    for (const auto& [what, find, replaceWith] : damages)
    {
        SCOPED_TRACE (what);
        auto damaged = text;
        const auto at = damaged.rfind (find);
        ASSERT_NE (at, std::string::npos);
        damaged.replace (at, find.size(), replaceWith);

        // The frame stays sound: its length field counts the damaged text.
        const auto bytes = framed (damaged);
        ASSERT_EQ (littleEndian32 (bytes, 4), bytes.size() - 9);

        EXPECT_FALSE (plugin->loadState (bytes));
        EXPECT_EQ (allValues (*plugin), valuesBefore);
        EXPECT_EQ (plugin->saveState(), before);
    }
}

// Texts on which the framework's XML parser hangs, reads past its buffer or overflows its stack,
// and repeated attributes that would make a saved state differ from the values in force: the
// load returns, fails, and changes nothing.
TEST_F (ZeltoClapTest, RejectsTextsThatBreakTheFrameworksXmlParserAndChangesNothing)
{
    setEveryParameterAwayFromDefault (*plugin);
    const auto before = plugin->saveState();
    const auto valuesBefore = allValues (*plugin);
    ASSERT_TRUE (before.has_value());

    for (const auto& [name, text] : HostileStoredXml::all())
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (plugin->loadState (framed (text)));
        EXPECT_EQ (allValues (*plugin), valuesBefore);
        EXPECT_EQ (plugin->saveState(), before);
    }
}

// A byte-order mark is no part of a host state, in UTF-8 or UTF-16.
TEST_F (ZeltoClapTest, RejectsAStateWithAByteOrderMark)
{
    setEveryParameterAwayFromDefault (*plugin);
    const auto before = plugin->saveState();
    ASSERT_TRUE (before.has_value());
    const std::string text (before->begin() + 8, before->end() - 1);

    std::string utf16 = "\xff\xfe";
    for (const auto c : text)
        utf16 += std::string { c, '\0' };

    auto fresh = makeInstance();
    const auto freshState = fresh->saveState();

    for (const auto& marked : { "\xef\xbb\xbf" + text, utf16 })
    {
        EXPECT_FALSE (fresh->loadState (framed (marked)));
        EXPECT_EQ (fresh->saveState(), freshState);
    }

    EXPECT_TRUE (fresh->loadState (framed (text)));
    EXPECT_EQ (fresh->saveState(), before);
}

TEST_F (ZeltoClapTest, AcceptsTheRootElementInAnyCase)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <parameters><PARAM id=\"CUTOFF\" value=\"5000.0\"/></parameters>";
    EXPECT_TRUE (plugin->loadState (framed (text)));
    EXPECT_EQ (plugin->value (id ("CUTOFF")), 5000.0);
    EXPECT_NEAR (plugin->value (id ("RESONANCE")).value_or (0.0), 0.71, 1e-4) << "a parameter the state does not name keeps its value";
}

TEST_F (ZeltoClapTest, StreamErrorsFailTheSaveOrLoadAndChangeNothing)
{
    const auto* state = plugin->extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    ASSERT_NE (state, nullptr);

    MemoryOutputStream failingOutput (std::numeric_limits<size_t>::max(), true);
    EXPECT_FALSE (state->save (plugin->clap(), failingOutput.stream()));

    setEveryParameterAwayFromDefault (*plugin);
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    auto fresh = makeInstance();
    const auto freshValues = allValues (*fresh);
    const auto* freshState = fresh->extension<clap_plugin_state_t> (CLAP_EXT_STATE);

    // The read fails half-way through a valid state.
    MemoryInputStream failingInput (*saved, 64, saved->size() / 2);
    EXPECT_FALSE (freshState->load (fresh->clap(), failingInput.stream()));
    EXPECT_EQ (allValues (*fresh), freshValues);
}
