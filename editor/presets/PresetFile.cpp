#include "editor/presets/PresetFile.h"

#include "engine/StoredXml.h"

namespace PresetFile
{
juce::File inFolder (const juce::File& folder, const juce::String& presetName)
{
    if (folder == juce::File() || presetName.containsChar (juce::File::getSeparatorChar()))
        return {};

    // Joined by hand: getChildFile would read a name that starts with "~" as a home folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + presetName + extension);
}

bool write (const juce::ValueTree& state, const juce::File& file)
{
    if (! state.isValid() || file == juce::File())
        return false;

    if (auto xml = state.createXml())
        return xml->writeTo (file, juce::XmlElement::TextFormat());

    return false;
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! StoredXml::readFile (file, bytes))
        return nullptr;

    // Some text editors save with a byte-order mark, some in UTF-16.
    const auto text = StoredXml::textWithoutByteOrderMark (bytes.getData(), bytes.getSize(), StoredXml::ByteOrderMarks::utf8AndUtf16);
    return text.has_value() ? StoredXml::parse (text->data(), text->size()) : nullptr;
}
} // namespace PresetFile
