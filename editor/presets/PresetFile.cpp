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
    return StoredXml::readFile (file, bytes) ? StoredXml::parse (bytes.getData(), bytes.getSize()) : nullptr;
}
} // namespace PresetFile
