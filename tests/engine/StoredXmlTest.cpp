/*
 * Tests StoredXml, the reader for stored XML text, covering its UTF-8 validator, its depth-limited
 * parse and its byte-order-mark handling. For a table of accepted documents, the tree it builds
 * must match what juce::parseXML builds; a second table lists documents it must refuse. Other
 * tests cover texts that break the framework's parser, and optional UTF-16 decoding under a
 * file-size limit. parse and isSafeToParse must agree on every row of both tables. Limits are
 * taken from the code under test (maximumStoredDepth, StrictXml::maximumAttributesPerElement,
 * largestStoredFile), so the tests follow those constants. Parameterised suites name each case
 * after its row's name field.
 */
#include "engine/StoredXml.h"
#include "engine/StrictXml.h"

#include <juce_data_structures/juce_data_structures.h>

#include "support/CaseNames.h"
#include "support/HostileStoredXml.h"
#include "support/ReturnsInTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
struct Utf8Case
{
    const char* name;
    std::string bytes;
    bool valid;
};

// The valid rows include empty input and an embedded NUL, because validation runs over a pointer
// and byte count, not a C string. The invalid rows cover overlong forms, surrogates, code points
// above the top, bad lead bytes and cut-off sequences. Some literals are split after a hex escape
// because a following hex-digit letter would otherwise extend the escape.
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
    // Inserting one invalid byte into the closing tag is enough for parse to refuse the whole
    // text.
    damaged.insert (damaged.rfind ("ameters>"), "\xFF");
    EXPECT_EQ (StoredXml::parse (damaged.data(), damaged.size()), nullptr);

    // A null pointer with size zero gives no element rather than an empty document.
    EXPECT_EQ (StoredXml::parse (nullptr, 0), nullptr);
    EXPECT_EQ (StoredXml::parse ("not xml", 7), nullptr);
}

namespace
{
// Wraps the innermost text in depth nested elements, each with one attribute, so the depth is
// known exactly.
std::string nested (int depth, const std::string& innermost)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a x=\"1\">";
    text += innermost;
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}
} // namespace

// Each level of nesting cost the framework's parser a level of recursion; the reader counts the
// levels itself, every element included, so the limit is exact.
TEST (StoredXml, RefusesNestingDeeperThanItsOwnDocumentsCouldNeed)
{
    // Text and a comment that looks like a tag add no level, while an empty element does. So
    // maximumStoredDepth minus one wrappers plus <b/> sits at the limit, and maximumStoredDepth
    // wrappers plus <b/> go one past it.
    const auto shallow = nested (StoredXml::maximumStoredDepth, "text <!-- <c> --> more");
    EXPECT_NE (StoredXml::parse (shallow.data(), shallow.size()), nullptr);

    const auto emptyAtTheLimit = nested (StoredXml::maximumStoredDepth - 1, "<b/>");
    EXPECT_NE (StoredXml::parse (emptyAtTheLimit.data(), emptyAtTheLimit.size()), nullptr);

    const auto emptyBeyondTheLimit = nested (StoredXml::maximumStoredDepth, "<b/>");
    EXPECT_EQ (StoredXml::parse (emptyBeyondTheLimit.data(), emptyBeyondTheLimit.size()), nullptr);

    const auto tooDeep = nested (StoredXml::maximumStoredDepth + 1, "");
    EXPECT_EQ (StoredXml::parse (tooDeep.data(), tooDeep.size()), nullptr);

    // 200000 levels must be refused by the reader's own count, because the framework's parser
    // recurses once per level.
    const auto hostile = nested (200000, "");
    EXPECT_EQ (StoredXml::parse (hostile.data(), hostile.size()), nullptr);

    // Unclosed tags count as deep as they open.
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "<a>";
    EXPECT_EQ (StoredXml::parse (unclosed.data(), unclosed.size()), nullptr);
}

namespace
{
struct DocumentCase
{
    const char* name;
    std::string text;
};

// Lets GoogleTest print a failing case by its name instead of dumping its text.
void PrintTo (const DocumentCase& c, std::ostream* os) { *os << c.name; }

juce::ValueTree stateLikeTree()
{
    juce::ValueTree tree ("Parameters");

    for (const auto& [id, value] : { std::pair<const char*, double> { "CUTOFF", 1000.0 }, { "RESONANCE", 0.7070000171661377 }, { "OUTPUT", -3.5 } })
        tree.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);

    return tree;
}

// Serialises the element with the given format and returns the written text as a std::string.
std::string written (const juce::XmlElement& xml, const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out;
    xml.writeTo (out, format);
    return out.toString().toStdString();
}

// The forms the plug-in writes, through the framework's own writers as the plug-in calls them,
// and what a person editing such a file by hand would plausibly write.
std::vector<DocumentCase> acceptedDocuments()
{
    // The state tree is written both single-line, as in a state block, and in the default format,
    // as in a preset. The settings value holds quotes, angle brackets, an ampersand, a tab, a
    // newline and a control character, so the writer's escaping is exercised.
    const auto state = stateLikeTree().createXml();

    juce::XmlElement settings ("PROPERTIES");
    auto* width = settings.createNewChildElement ("VALUE");
    width->setAttribute ("name", "windowWidth");
    width->setAttribute ("val", 800);
    auto* odd = settings.createNewChildElement ("VALUE");
    odd->setAttribute ("name", "note");
    odd->setAttribute ("val", juce::String::fromUTF8 ("caf\xc3\xa9 \"<&>\"\ttab\nline\x01"));

    return {
        { "StateBlockText", written (*state, juce::XmlElement::TextFormat().singleLine()) },
        { "PresetFile", written (*state, juce::XmlElement::TextFormat()) },
        { "SettingsFile", written (settings, juce::XmlElement::TextFormat()) },
        { "NoDeclaration", "<Parameters/>" },
        { "DeclarationWithVersionOnly", "<?xml version=\"1.0\"?><a/>" },
        { "DeclarationSingleQuotedAndStandalone", "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<a/>" },
        { "WhitespaceBeforeTheDeclaration", "\r\n  <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>" },
        { "CommentsEverywhere", "<?xml version=\"1.0\"?>\n<!-- head -->\n<a><!-- in --><b/><!-- -- dashes --></a>\n<!-- tail -->\n" },
        { "BothQuoteStyles", "<a x='say \"hi\"' y=\"it's\"/>" },
        { "SpaceAroundEquals", "<a x = \"1\"\n   y\t=\t'2' />" },
        { "NamedEntities", "<a x=\"&amp;&lt;&gt;&quot;&apos;\">&amp;&lt;&gt;&quot;&apos;</a>" },
        { "CharacterReferences", "<a x=\"&#65;&#x42;&#x1f3b9;&#233;&#x10FFFF;\">&#10;&#x7FF;&#0000065;</a>" },
        { "ControlCharactersAsReferences", "<a x=\"&#1;&#9;&#13;&#31;\"/>" },
        { "TextAroundElementsAndComments", "<a>one<b>two</b>three<!-- c -->four</a>" },
        { "LineEndsInText", "<a>\r\n  <b>x\r\ny\rz</b>\r\n</a>\r\n" },
        { "RawLineEndsInAttributes", "<a x=\"1\r\n2\"/>" },
        { "NonAsciiText", "<a x=\"caf\xc3\xa9\">\xe9\x9f\xb3 \xf0\x9f\x8e\xb9</a>" },
        { "SpaceInEndTag", "<a><b></b\n></a>" },
        { "NameCharacters", "<ns:a-b.c_1 x:y-z.w_2=\"1\" _=\"2\"/>" },
        { "SixtyFourAttributes", []
          {
        // Exactly maximumAttributesPerElement attributes, which is accepted; the refused table has
        // one more.
        std::string text = "<a";
        for (int i = 0; i < StrictXml::maximumAttributesPerElement; ++i)
            text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        return text + "/>";
         }() },
        { "AttributesThatDifferInCase", "<a x=\"1\" X=\"2\"/>" },
        { "GreaterThanAndQuotesInText", "<a>a > b, \"c\" 'd'</a>" },
        };
}

class AcceptedDocument : public ::testing::TestWithParam<DocumentCase>
{
};
} // namespace

// The reader gives the tree the framework's parser gives for text that parser reads correctly.
TEST_P (AcceptedDocument, GivesTheTreeTheFrameworkReads)
{
    const auto& text = GetParam().text;
    const auto xml = StoredXml::parse (text.data(), text.size());
    ASSERT_NE (xml, nullptr) << text;
    // Every accepted document must also pass isSafeToParse, so the quick check and the full reader
    // agree.
    EXPECT_TRUE (StoredXml::isSafeToParse (text.data(), text.size()));

    const auto framework = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    ASSERT_NE (framework, nullptr);
    // The false argument makes attribute order count too, so the reader must keep attributes in
    // document order.
    EXPECT_TRUE (xml->isEquivalentTo (framework.get(), false)) << xml->toString() << "\n"
                                                               << framework->toString();
}

INSTANTIATE_TEST_SUITE_P (Documents, AcceptedDocument, ::testing::ValuesIn (acceptedDocuments()), CaseNamedByRow());

// The same, spelt out, so that the reader and the framework cannot agree on a wrong tree.
TEST (StoredXml, ReadsEntitiesReferencesAndLineEnds)
{
    // Combines named entities, decimal and hex references, a raw CRLF in an attribute, mixed line
    // ends in text and comments, so the tree can be checked value by value.
    const std::string text = "<?xml version=\"1.0\"?>\r\n<a x='&amp;&lt;&gt;&quot;&apos;' y=\"&#65;&#x1F3B9;\" z=\"1\r\n2\">"
                             "\r\n  <b>&#233;&#x41;\r\nc\rd<!-- gone -->e</b>\r\n  <!-- ignored -->\r\n</a>\r\n";
    const auto xml = StoredXml::parse (text.data(), text.size());
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getStringAttribute ("x"), "&<>\"'");
    EXPECT_EQ (xml->getStringAttribute ("y"), juce::String::fromUTF8 ("A\xf0\x9f\x8e\xb9"));
    // A raw CRLF inside an attribute is kept as it stands.
    EXPECT_EQ (xml->getStringAttribute ("z"), "1\r\n2");

    // Whitespace between elements is no text; text on both sides of a comment is one.
    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* b = xml->getChildElement (0);
    EXPECT_EQ (b->getTagName(), "b");
    ASSERT_EQ (b->getNumChildElements(), 1);
    EXPECT_TRUE (b->getChildElement (0)->isTextElement());
    // In text, CRLF and a lone CR both become a newline, and the comment between d and e is
    // dropped, giving one text child.
    EXPECT_EQ (b->getAllSubText(), juce::String::fromUTF8 ("\xc3\xa9"
                                                           "A\nc\nde"));
}

namespace
{
std::vector<DocumentCase> refusedDocuments()
{
    // One attribute more than the maximum, with empty values so only the count can be the reason
    // for refusal.
    std::string tooManyAttributes = "<a";
    for (int i = 0; i <= StrictXml::maximumAttributesPerElement; ++i)
        tooManyAttributes += " a" + std::to_string (i) + "=\"\"";
    tooManyAttributes += "/>";

    // Refused: document types, processing instructions, any declaration other than a leading
    // version 1.0 one in UTF-8, CDATA, unknown or malformed entities and references, references to
    // zero, surrogates or beyond Unicode, repeated or excess attributes, structural errors, text
    // outside the root, bad names, control characters, a byte order mark, invalid UTF-8 and
    // UTF-16.
    return {
        { "Empty", "" },
        { "OnlyWhitespace", " \r\n\t" },
        { "OnlyTheDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" },
        { "DocumentType", "<!DOCTYPE a><a/>" },
        { "DocumentTypeDefiningAnEntity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>" },
        { "ProcessingInstructionInContent", "<a><?pi x?></a>" },
        { "EmptyProcessingInstruction", "<a><?"
                                        "?>b</a>" },
        { "ProcessingInstructionAfterTheDeclaration", "<?xml version=\"1.0\"?><?style x?><a/>" },
        { "DeclarationAfterAComment", "<!-- c --><?xml version=\"1.0\"?><a/>" },
        { "DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><a/>" },
        { "DeclarationOutOfOrder", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><a/>" },
        { "DeclarationOfAnotherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>" },
        { "DeclarationOfVersionTwo", "<?xml version=\"2.0\"?><a/>" },
        { "UnterminatedDeclaration", "<?xml version=\"1.0\"<a/>" },
        { "CharacterData", "<a><![CDATA[x]]></a>" },
        { "EntityWithoutSemicolon", "<a>&amp</a>" },
        { "UnknownEntity", "<a>&nbsp;</a>" },
        { "UpperCaseEntity", "<a>&AMP;</a>" },
        { "AmpersandAlone", "<a x=\"a & b\"/>" },
        { "HexReferenceCutByTheEnd", "<a>&#x" },
        { "DecimalReferenceCutByTheEnd", "<a>&#12" },
        { "ReferenceWithoutDigits", "<a>&#;</a>" },
        { "HexReferenceWithoutDigits", "<a>&#x;</a>" },
        { "UpperCaseHexMarker", "<a>&#X41;</a>" },
        { "ReferenceToZero", "<a>&#0;</a>" },
        { "HexReferenceToZero", "<a x=\"&#x0;\"/>" },
        { "ReferenceToASurrogate", "<a>&#xD800;</a>" },
        { "DecimalReferenceToASurrogate", "<a>&#57343;</a>" },
        { "ReferenceBeyondUnicode", "<a>&#x110000;</a>" },
        { "DecimalReferenceBeyondUnicode", "<a>&#1114112;</a>" },
        { "ReferenceWithTooManyDigits", "<a>&#x0000041;</a>" },
        { "ReferenceWithALetter", "<a>&#6a;</a>" },
        { "LessThanInAnAttribute", "<a x=\"<\"/>" },
        { "CommentOpenerInAnAttribute", "<a x=\"<!--\"/>" },
        { "RepeatedAttribute", "<a x=\"1\" x=\"2\"/>" },
        { "RepeatedAttributeOtherQuotes", "<a x=\"1\" y='2' x='1'/>" },
        { "TooManyAttributes", tooManyAttributes },
        { "EndTagOfAnotherElement", "<a><b></c></a>" },
        { "EndTagWithAttributes", "<a></a x=\"1\">" },
        { "UnclosedRoot", "<a>" },
        { "UnclosedChild", "<a><b></a>" },
        { "StrayEndTag", "<a/></a>" },
        { "TwoRoots", "<a/><b/>" },
        { "TextAfterTheRoot", "<a/>x" },
        { "TextBeforeTheRoot", "x<a/>" },
        { "EntityAfterTheRoot", "<a/>&amp;" },
        { "AttributesWithoutSpaceBetween", "<a x=\"1\"y=\"2\"/>" },
        { "UnquotedAttribute", "<a x=1/>" },
        { "AttributeWithoutValue", "<a x/>" },
        { "UnterminatedAttribute", "<a x=\"1/>" },
        { "SpaceAfterTheLessThanSign", "< a/>" },
        { "NameStartingWithADigit", "<1a/>" },
        { "NameStartingWithADash", "<-a/>" },
        { "NonAsciiName", "<\xc3\xa9/>" },
        { "UnterminatedComment", "<a/><!-- " },
        { "CommentInsideATag", "<a <!-- c --> x=\"1\"/>" },
        { "ControlCharacterInText", "<a>\x01</a>" },
        { "ControlCharacterInAnAttribute", "<a x=\"\x1b\"/>" },
        { "NulInText", std::string ("<a>\0</a>", 8) },
        { "ByteOrderMark", "\xef\xbb\xbf<a/>" },
        { "InvalidUtf8", "<a>\xff</a>" },
        { "Utf16", std::string ("\xff\xfe<\0a\0/\0>\0", 10) },
    };
}

class RefusedDocument : public ::testing::TestWithParam<DocumentCase>
{
};
} // namespace

TEST_P (RefusedDocument, GivesNoElement)
{
    const auto& text = GetParam().text;
    EXPECT_EQ (StoredXml::parse (text.data(), text.size()), nullptr);
    // Refusal must show in both functions: no element from parse, and false from isSafeToParse.
    EXPECT_FALSE (StoredXml::isSafeToParse (text.data(), text.size()));
}

INSTANTIATE_TEST_SUITE_P (Documents, RefusedDocument, ::testing::ValuesIn (refusedDocuments()), CaseNamedByRow());

// The texts on which the framework's parser hangs, reads past its buffer or overflows its stack.
TEST (StoredXml, RefusesTextsThatBreakTheFrameworksParser)
{
    // Each faulting text runs inside expectReturnsInTime, so a hang fails the test instead of
    // blocking it. text is copied through an init-capture because C++17 lambdas cannot capture
    // structured bindings.
    for (const auto& [name, text] : HostileStoredXml::parserFaults())
    {
        std::unique_ptr<juce::XmlElement> xml;
        expectReturnsInTime ([&xml, text = text]
                             { xml = StoredXml::parse (text.data(), text.size()); });
        EXPECT_EQ (xml, nullptr) << name;
    }

    for (const auto& [name, text] : HostileStoredXml::repeatedAttributes())
        EXPECT_EQ (StoredXml::parse (text.data(), text.size()), nullptr) << name;
}

namespace
{
// An empty optional means textWithoutByteOrderMark must refuse the bytes in that mode.
struct MarkCase
{
    const char* name;
    std::string bytes;
    std::optional<std::string> utf8Only; // the text with ByteOrderMarks::utf8
    std::optional<std::string> withUtf16; // the text with ByteOrderMarks::utf8AndUtf16
};

void PrintTo (const MarkCase& c, std::ostream* os) { *os << c.name; }

// Prepends the mark for the chosen byte order, then writes each 16-bit unit as two bytes. For
// example, unit 0x0041 becomes 41 00 little-endian and 00 41 big-endian. Surrogates are already
// separate units in the u16string, so lone ones pass through unchanged for the tests.
std::string utf16 (const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";

    for (const auto unit : text)
    {
        const auto high = (char) (unit >> 8), low = (char) (unit & 0xff);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }

    return bytes;
}

const std::string preset = "<a x=\"caf\xc3\xa9 \xf0\x9f\x8e\xb9\"/>";
const std::u16string preset16 = u"<a x=\"caf\u00e9 \U0001F3B9\"/>";

// In utf8 mode only a UTF-8 mark is removed, and UTF-16 bytes come back as they are. In
// utf8AndUtf16 mode, UTF-16 is decoded to the same UTF-8 text, and an odd byte count or an
// unpaired surrogate is refused.
const MarkCase markCases[] = {
    { "NoMark", preset, preset, preset },
    { "Utf8Mark", "\xef\xbb\xbf" + preset, preset, preset },
    { "Utf16LittleEndian", utf16 (preset16, false), utf16 (preset16, false), preset },
    { "Utf16BigEndian", utf16 (preset16, true), utf16 (preset16, true), preset },
    { "Utf16OfOddLength", utf16 (preset16, false) + "<", utf16 (preset16, false) + "<", std::nullopt },
    { "Utf16LoneHighSurrogate", utf16 (u"<a x=\"\xd83c\"/>", false), utf16 (u"<a x=\"\xd83c\"/>", false), std::nullopt },
    { "Utf16LoneLowSurrogate", utf16 (u"<a x=\"\xdf39\"/>", true), utf16 (u"<a x=\"\xdf39\"/>", true), std::nullopt },
    { "Utf16HighSurrogateAtTheEnd", utf16 (u"<a/>\xd83c", false), utf16 (u"<a/>\xd83c", false), std::nullopt },
};

class ByteOrderMark : public ::testing::TestWithParam<MarkCase>
{
};
} // namespace

TEST_P (ByteOrderMark, IsSkippedAndUtf16DecodedWhereAccepted)
{
    const auto& c = GetParam();
    EXPECT_EQ (StoredXml::textWithoutByteOrderMark (c.bytes.data(), c.bytes.size(), StoredXml::ByteOrderMarks::utf8), c.utf8Only);
    EXPECT_EQ (StoredXml::textWithoutByteOrderMark (c.bytes.data(), c.bytes.size(), StoredXml::ByteOrderMarks::utf8AndUtf16), c.withUtf16);
}

INSTANTIATE_TEST_SUITE_P (Texts, ByteOrderMark, ::testing::ValuesIn (markCases), CaseNamedByRow());

// Decoded UTF-16 keeps to the size limit of the files it comes from: a file within it can take
// half as much again in UTF-8.
TEST (StoredXml, DecodedUtf16KeepsToTheSizeLimit)
{
    // Each U+97F3 takes 2 bytes in UTF-16 and 3 in UTF-8. With 0.4 times largestStoredFile
    // characters, the input is 0.8 times the limit plus the 2-byte mark, which is within it, but
    // the decoded text is 1.2 times the limit, so it is refused.
    const auto characters = (size_t) StoredXml::largestStoredFile * 4 / 10;
    const auto bytes = utf16 (std::u16string (characters, u'\u97f3'), false);
    ASSERT_LT (bytes.size(), (size_t) StoredXml::largestStoredFile);
    EXPECT_FALSE (StoredXml::textWithoutByteOrderMark (bytes.data(), bytes.size(), StoredXml::ByteOrderMarks::utf8AndUtf16).has_value());

    // A third of the limit in characters decodes to about the limit itself in UTF-8, and is
    // accepted.
    const auto fitting = utf16 (std::u16string ((size_t) StoredXml::largestStoredFile / 3, u'\u97f3'), false);
    EXPECT_TRUE (StoredXml::textWithoutByteOrderMark (fitting.data(), fitting.size(), StoredXml::ByteOrderMarks::utf8AndUtf16).has_value());
}
