#include "engine/StoredXml.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace StoredXml
{
bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    if (numBytes > 0 && data == nullptr)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        int extra = 0;
        uint32_t lowest = 0;
        uint32_t codePoint = 0;

        if (lead >= 0xc2 && lead <= 0xdf)
        {
            extra = 1;
            lowest = 0x80;
            codePoint = lead & 0x1fu;
        }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            lowest = 0x800;
            codePoint = lead & 0x0fu;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            lowest = 0x10000;
            codePoint = lead & 0x07u;
        }
        else
        {
            return false; // a continuation byte, an overlong two-byte lead, or 0xf5..0xff
        }

        if (numBytes - i - 1 < static_cast<size_t> (extra))
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + static_cast<size_t> (k)];

            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += static_cast<size_t> (extra) + 1;
    }

    return true;
}

bool nestsNoDeeperThan (const void* data, size_t numBytes, int maximumDepth) noexcept
{
    const auto* text = static_cast<const char*> (data);
    const std::string_view all (text, numBytes);
    int depth = 0;

    // Comments and character data hold text, not markup.
    const auto skipPast = [&all] (size_t from, std::string_view opening, std::string_view closing) -> size_t
    {
        if (all.compare (from, opening.size(), opening) != 0)
            return from;

        const auto end = all.find (closing, from + opening.size());
        return end == std::string_view::npos ? all.size() : end + closing.size() - 1;
    };

    for (size_t i = 0; i + 1 < numBytes; ++i)
    {
        if (text[i] != '<')
            continue;

        const auto next = text[i + 1];

        if (next == '!')
        {
            i = skipPast (skipPast (i, "<!--", "-->"), "<![CDATA[", "]]>");
        }
        else if (next == '/')
        {
            // Stray closing tags must not buy room for deeper nesting later.
            depth = juce::jmax (0, depth - 1);
        }
        else if (next != '?')
        {
            // An opening tag, unless it closes itself.
            auto end = i + 1;
            while (end < numBytes && text[end] != '>' && text[end] != '<')
                ++end;

            const auto selfClosing = end < numBytes && text[end] == '>' && text[end - 1] == '/';

            if (! selfClosing && ++depth > maximumDepth)
                return false;
        }
    }

    return true;
}

bool isSafeToParse (const void* data, size_t numBytes) noexcept
{
    return numBytes > 0 && numBytes <= static_cast<size_t> (std::numeric_limits<int>::max())
           && isValidUtf8 (data, numBytes) && nestsNoDeeperThan (data, numBytes, maximumStoredDepth);
}

std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes)
{
    if (! isSafeToParse (data, numBytes))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (data), static_cast<int> (numBytes)));
}

bool readFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    if (file == juce::File() || ! file.existsAsFile())
        return false;

    const auto size = file.getSize();

    if (size <= 0 || size > largestStoredFile)
        return false;

    juce::FileInputStream in (file);
    bytes.reset();
    return in.openedOk() && in.readIntoMemoryBlock (bytes, (ssize_t) size) == (size_t) size;
}

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    // The frame: a little-endian magic number, the text's length, then the text.
    constexpr uint32_t magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (textLength <= 0)
        return {};

    return parse (juce::addBytesToPointer (data, 8), static_cast<size_t> (juce::jmin (sizeInBytes - 8, textLength)));
}
} // namespace StoredXml
