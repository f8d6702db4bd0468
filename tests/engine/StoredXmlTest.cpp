#include "engine/StoredXml.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Utf8Case
{
    const char* name;
    std::string bytes;
    bool valid;
};

const Utf8Case utf8Cases[] = {
    { "Empty", "", true },
    { "Ascii", "<a b=\"1.0\"/>", true },
    { "TwoThreeAndFourByteForms", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9", true },
    { "HighestCodePoint", "\xF4\x8F\xBF\xBF", true },
    { "EmbeddedNul", std::string ("a\0b", 3), true },
    { "ByteFF", "</Par\xFF"
                "ameters>",
      false },
    { "LoneContinuationByte", "a\x80", false },
    { "OverlongSlash", "\xC0\xAF", false },
    { "OverlongThreeByteForm", "\xE0\x80\xAF", false },
    { "Surrogate", "\xED\xA0\x80", false },
    { "AboveTheHighestCodePoint", "\xF4\x90\x80\x80", false },
    { "LeadByteF5", "\xF5\x80\x80\x80", false },
    { "TruncatedAtTheEnd", "abc\xE2\x82", false },
    { "MissingContinuation", "\xE2\x82"
                             "a",
      false },
};

class Utf8Validation : public ::testing::TestWithParam<Utf8Case>
{
};
} // namespace

TEST_P (Utf8Validation, AcceptsOnlyWellFormedText)
{
    const auto& c = GetParam();
    EXPECT_EQ (StoredXml::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid);
}

INSTANTIATE_TEST_SUITE_P (Sequences, Utf8Validation, ::testing::ValuesIn (utf8Cases), CaseNamedByRow());

TEST (StoredXml, ParsesValidTextAndRefusesDamagedText)
{
    const std::string good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters><PARAM id=\"CUTOFF\" value=\"1000.0\"/></Parameters>";
    auto xml = StoredXml::parse (good.data(), good.size());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), juce::String ("Parameters"));

    auto damaged = good;
    damaged.insert (damaged.rfind ("ameters>"), "\xFF");
    EXPECT_EQ (StoredXml::parse (damaged.data(), damaged.size()), nullptr);

    EXPECT_EQ (StoredXml::parse (nullptr, 0), nullptr);
    EXPECT_EQ (StoredXml::parse ("not xml", 7), nullptr);
}

// Each level of nesting costs the parser a level of recursion: a deep enough document would
// exhaust the stack of the thread that restores it.
TEST (StoredXml, RefusesNestingDeeperThanItsOwnDocumentsCouldNeed)
{
    const auto nested = [] (int depth, const std::string& innermost)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a x=\"1\">";
        text += innermost;
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };

    const auto shallow = nested (StoredXml::maximumStoredDepth, "<b/><!-- <c> --><![CDATA[<d>]]><?pi?>");
    EXPECT_NE (StoredXml::parse (shallow.data(), shallow.size()), nullptr);

    const auto tooDeep = nested (StoredXml::maximumStoredDepth + 1, "");
    EXPECT_EQ (StoredXml::parse (tooDeep.data(), tooDeep.size()), nullptr);

    const auto hostile = nested (200000, "");
    EXPECT_EQ (StoredXml::parse (hostile.data(), hostile.size()), nullptr);

    // Unclosed tags count as deep as they open.
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "<a>";
    EXPECT_EQ (StoredXml::parse (unclosed.data(), unclosed.size()), nullptr);
}
