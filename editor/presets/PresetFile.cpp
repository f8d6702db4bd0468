#include "editor/presets/PresetFile.h"

#include "engine/StoredXml.h"

#include <limits>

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
    if (file == juce::File() || ! file.existsAsFile())
        return {};

    // Reads exactly the size the file reports, so a device or a pipe behind the name gives
    // nothing rather than an endless read.
    const auto size = file.getSize();

    if (size <= 0 || size > std::numeric_limits<int>::max())
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;

    if (in.readIntoMemoryBlock (bytes, (ssize_t) size) != (size_t) size)
        return {};

    return StoredXml::parse (bytes.getData(), bytes.getSize());
}
} // namespace PresetFile
