#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Stored texts that hang, crash or mislead JUCE's XML parser, as a damaged project, a crafted
// state or a downloaded preset can hold them. Plain C++, for the unit tests and the host tests.
namespace HostileStoredXml
{
struct Case
{
    const char* name;
    std::string text;
};

// Test listings name a case rather than print its text, which can run to megabytes.
inline void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

// The prefix, then the opening repeated, then the closing as often.
inline std::string nested (const std::string& prefix, const std::string& opening, const std::string& closing, size_t times)
{
    std::string text = prefix;
    text.reserve (prefix.size() + times * (opening.size() + closing.size()));

    for (size_t i = 0; i < times; ++i)
        text += opening;

    for (size_t i = 0; i < times; ++i)
        text += closing;

    return text;
}

// The repeat count that makes the deep texts crash the framework's parser on a release build.
inline constexpr size_t crashingRepeats = 200000;

// Texts the stored-data reader must refuse: JUCE's parser loops forever on the first, reads past
// its buffer on the second, and recurses into a stack overflow on the deep ones, which a scan
// that reads quotes and comments differently from the parser takes for shallow.
inline std::vector<Case> parserFaults (size_t repeats = crashingRepeats)
{
    return {
        { "EmptyProcessingInstructionInContent", "<a><?"
                                                 "?>b</a>" },
        { "HexReferenceCutByTheEnd", "<a>&#x" },
        { "DeepBehindQuotedSelfClosingMarks", nested ("", "<a x=\"/>\">", "</a>", repeats) },
        { "DeepBehindQuotedEndTagOpeners", nested ("", "<a x=\"</\">", "</a>", repeats) },
        { "DeepAfterACommentOpenerInADoctype", nested ("<!DOCTYPE<!-->>", "<a>", "</a>", repeats) },
        { "DeepAfterACommentOpenerInAnAttribute", nested ("<r x=\"<!--\">", "<a>", "</a>", repeats) },
    };
}

// One parameter named with an attribute twice: the framework's parser keeps both, the restore
// reads the first and the save writes the last, so a saved state would differ from the one in
// force.
inline std::vector<Case> repeatedAttributes()
{
    return {
        { "RepeatedValue", "<Parameters><PARAM id=\"OUTPUT\" value=\"5\" value=\"3\"/></Parameters>" },
        { "RepeatedId", "<Parameters><PARAM id=\"X\" id=\"RESONANCE\" value=\"0.1\"/></Parameters>" },
        { "RepeatedValueThenText", "<Parameters><PARAM id=\"MIX\" value=\"1\" value=\"abc\"/></Parameters>" },
    };
}

inline std::vector<Case> all (size_t repeats = crashingRepeats)
{
    auto cases = parserFaults (repeats);

    for (auto& c : repeatedAttributes())
        cases.push_back (c);

    return cases;
}
} // namespace HostileStoredXml
