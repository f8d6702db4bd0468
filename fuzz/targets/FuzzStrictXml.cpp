// The stored-data XML reader on any bytes. What it accepts, JUCE's own parser must read to the
// same tree (the settings file and its values still reach that parser, after this reader's
// check), and what JUCE writes of such a tree it must accept again.

#include "engine/StoredXml.h"
#include "engine/StrictXml.h"
#include "fuzz/FuzzSupport.h"
#include "ui/SettingsFileCheck.h"

#include <cstdint>
#include <string_view>

using FuzzSupport::require;

namespace
{
void requireReadsBackWhatTheFrameworkWrites (const juce::XmlElement& xml)
{
    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
    {
        // The framework's single-line writing crashes on an element after text.
        if (format.newLineChars == nullptr && ! SettingsFileCheck::writesOnOneLine (xml))
            continue;

        const auto written = xml.toString (format);
        const auto again = StrictXml::read (written.toStdString(), StoredXml::maximumStoredDepth);
        require (again.root != nullptr, "the framework's writing of an accepted tree to be accepted");

        // Text written by the framework keeps carriage returns that a reading turns into line
        // feeds: from the second reading on, the tree stays the same.
        const auto twice = StrictXml::read (again.root->toString (format).toStdString(), StoredXml::maximumStoredDepth);
        require (twice.root != nullptr && twice.root->isEquivalentTo (again.root.get(), false),
                 "a tree written and read again to stay the same");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    const auto document = StrictXml::read (text, StoredXml::maximumStoredDepth);

    if (document.root == nullptr)
        return 0;

    require (document.endOfRootStartTag > 0 && document.endOfRootStartTag <= size && text[document.endOfRootStartTag - 1] == '>',
             "the root's start tag to end in '>' within the text");

    const auto framework = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    require (framework != nullptr && framework->isEquivalentTo (document.root.get(), false),
             "the framework's parser to read an accepted text to the same tree");

    requireReadsBackWhatTheFrameworkWrites (*document.root);
    return 0;
}
