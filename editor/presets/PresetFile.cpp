#include "editor/presets/PresetFile.h"

#include "engine/StoredXml.h"

namespace PresetFile
{
juce::String withBytesAtMost (const juce::String& text, int maximumBytes)
{
    auto end = text.getCharPointer();
    int bytes = 0;

    while (! end.isEmpty())
    {
        const auto size = (int) juce::CharPointer_UTF8::getBytesRequiredFor (*end);

        if (bytes + size > maximumBytes)
            break;

        bytes += size;
        ++end;
    }

    return { text.getCharPointer(), end };
}

juce::File inFolder (const juce::File& folder, const juce::String& presetName)
{
    if (folder == juce::File() || presetName.containsChar (juce::File::getSeparatorChar()))
        return {};

    // Joined by hand: getChildFile would read a name that starts with "~" as a home folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + presetName + extension);
}

namespace
{
    // Named as juce::TemporaryFile names one, but joined by hand like the preset (a name starting
    // with "~" would otherwise land in the working folder), with exactly eight hex digits, and with
    // the name cut so that even a longer file put there by hand can be saved over.
    juce::File temporaryFileBeside (const juce::File& target)
    {
        const auto suffix = target.getFileExtension();
        const auto stem = withBytesAtMost (target.getFileNameWithoutExtension(),
                                           longestFileName - 13 - (int) suffix.getNumBytesAsUTF8());
        const auto folder = target.getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
        juce::Random random;

        for (;;)
        {
            const auto digits = juce::String::toHexString ((juce::uint32) random.nextInt()).paddedLeft ('0', 8);
            const juce::File candidate (folder + stem + "_temp" + digits + suffix);

            if (! candidate.exists())
                return candidate;
        }
    }
} // namespace

bool write (const juce::ValueTree& state, const juce::File& file)
{
    if (! state.isValid() || file == juce::File())
        return false;

    const auto xml = state.createXml();

    if (xml == nullptr)
        return false;

    // What XmlElement::writeTo (File) does, with the temporary file named as above and one
    // attempt at replacing the target: retrying only helps where open files are locked.
    const auto temporary = temporaryFileBeside (file);
    bool written = false;

    {
        juce::FileOutputStream out (temporary);

        if (out.openedOk())
        {
            xml->writeTo (out, juce::XmlElement::TextFormat());
            out.flush();
            written = ! out.getStatus().failed();
        }
    }

    if (written && temporary.replaceFileIn (file))
        return true;

    temporary.deleteFile();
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
