/*
 * Checks and reads stored XML bytes: it validates UTF-8, reads files under a size limit, strips a
 * byte order mark and converts UTF-16 text, and unwraps the framework's binary state frame. Every
 * route ends in StrictXml::read with maximumStoredDepth, and failure gives null or an empty
 * optional.
 */
#include "engine/StoredXml.h"

#include "engine/StrictXml.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace StoredXml
{
// Accepts only well-formed UTF-8: e0 80 80 decodes to 0, below 0x800, and is rejected as overlong.
// Surrogates and code points above 0x10ffff are rejected too.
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

        // Since i is below numBytes, this subtraction cannot wrap; it rejects a sequence cut off
        // by the end of the data.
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

// Parses the whole document and discards the result, so the check costs a full parse.
bool isSafeToParse (const void* data, size_t numBytes)
{
    return parse (data, numBytes) != nullptr;
}

std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    return StrictXml::read ({ static_cast<const char*> (data), numBytes }, maximumStoredDepth).root;
}

bool readFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    // A default-constructed File has no path and is rejected.
    if (file == juce::File() || ! file.existsAsFile())
        return false;

    const auto size = file.getSize();

    // Empty files and files over largestStoredFile are rejected before any byte is read.
    if (size <= 0 || size > largestStoredFile)
        return false;

    juce::FileInputStream in (file);
    bytes.reset();
    // A short read counts as failure.
    return in.openedOk() && in.readIntoMemoryBlock (bytes, (ssize_t) size) == (size_t) size;
}

namespace
{
    // UTF-16 code units to UTF-8; false for an unpaired surrogate.
    bool appendUtf16AsUtf8 (const uint8_t* bytes, size_t numBytes, bool bigEndian, std::string& out)
    {
        const auto unitAt = [bytes, bigEndian] (size_t i) -> uint32_t
        {
            return bigEndian ? (uint32_t) (bytes[i] << 8 | bytes[i + 1]) : (uint32_t) (bytes[i + 1] << 8 | bytes[i]);
        };

        for (size_t i = 0; i < numBytes; i += 2)
        {
            auto codePoint = unitAt (i);

            // A low surrogate with no high surrogate before it is rejected.
            if (codePoint >= 0xdc00 && codePoint <= 0xdfff)
                return false;

            if (codePoint >= 0xd800 && codePoint <= 0xdbff)
            {
                // A high surrogate needs a whole following unit, at bytes i+2 and i+3.
                if (i + 3 >= numBytes)
                    return false;

                const auto low = unitAt (i + 2);

                if (low < 0xdc00 || low > 0xdfff)
                    return false;

                // The units d83d and de00 give 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
                codePoint = 0x10000 + ((codePoint - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }

            juce::CharPointer_UTF8::CharType encoded[4] {};
            juce::CharPointer_UTF8 writer (encoded);
            writer.write ((juce::juce_wchar) codePoint);
            out.append (encoded, (size_t) (writer.getAddress() - encoded));

            // Two UTF-16 bytes can become three UTF-8 bytes, so the converted text is capped at
            // the file limit as it grows.
            if (out.size() > (size_t) largestStoredFile)
                return false;
        }

        return true;
    }
} // namespace

std::optional<std::string> textWithoutByteOrderMark (const void* data, size_t numBytes, ByteOrderMarks accepted)
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    // Null data is accepted only when there are no bytes, and then gives empty text.
    if (bytes == nullptr)
        return numBytes == 0 ? std::optional<std::string> (std::string()) : std::nullopt;

    if (numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
        return std::string (reinterpret_cast<const char*> (bytes) + 3, numBytes - 3);

    const auto littleEndian = numBytes >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe;
    const auto bigEndian = numBytes >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff;

    // Without utf8AndUtf16, a UTF-16 mark is not stripped and the bytes are returned unchanged.
    if (accepted == ByteOrderMarks::utf8AndUtf16 && (littleEndian || bigEndian))
    {
        std::string text;

        // An odd byte count cannot be UTF-16 and is rejected.
        if (numBytes % 2 != 0 || ! appendUtf16AsUtf8 (bytes + 2, numBytes - 2, bigEndian, text))
            return std::nullopt;

        return text;
    }

    return std::string (reinterpret_cast<const char*> (bytes), numBytes);
}

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    // The frame: a little-endian magic number, the text's length, then the text.
    constexpr uint32_t magicXmlNumber = 0x21324356;

    // The 8-byte header must be followed by at least one byte of text.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    // A stored length above INT_MAX becomes negative here and is rejected by the next check.
    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (textLength <= 0)
        return {};

    const auto* text = static_cast<const char*> (juce::addBytesToPointer (data, 8));
    // The text ends at the declared length, at the end of the block, or at the first NUL,
    // whichever comes first. When there is no NUL, find returns npos and min picks the view's
    // size.
    const auto available = static_cast<size_t> (juce::jmin (sizeInBytes - 8, textLength));
    const std::string_view frameText (text, available);
    return parse (text, std::min (frameText.find ('\0'), frameText.size()));
}
} // namespace StoredXml
