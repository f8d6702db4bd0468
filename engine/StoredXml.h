#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Every XML the plug-in reads back from storage (host states, preset files, the settings file)
// goes through here and StrictXml: never through JUCE's XML parser, which hangs, reads past its
// buffer or exhausts the stack on some damaged or crafted text.
namespace StoredXml
{
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequence at the end.
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

// The deepest nesting accepted from storage, the root counting as 1: the plug-in's own
// documents nest two deep.
inline constexpr int maximumStoredDepth = 64;

// Whether the bytes are a document the stored-data reader accepts (see StrictXml), nested no
// deeper than maximumStoredDepth.
bool isSafeToParse (const void* data, size_t numBytes);

// The document element of XML text held in bytes, or nullptr when the reader refuses them.
std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes);

// The largest file read back from storage; the plug-in's own files are a few kilobytes.
inline constexpr juce::int64 largestStoredFile = 1 << 20;

// A stored file's bytes, read exactly as long as the file reports (a device or a pipe behind the
// name gives nothing rather than an endless read). False for a missing, empty or larger file.
bool readFile (const juce::File& file, juce::MemoryBlock& bytes);

// Text editors may save a preset with a byte-order mark, which is no part of the document:
// the text of the bytes as UTF-8, without a UTF-8 mark and, where allowed, decoded from UTF-16
// with its mark (either byte order). Nothing for UTF-16 of odd length or with an unpaired
// surrogate, or whose UTF-8 would be longer than largestStoredFile.
enum class ByteOrderMarks
{
    utf8,
    utf8AndUtf16
};

std::optional<std::string> textWithoutByteOrderMark (const void* data, size_t numBytes, ByteOrderMarks accepted);

// The XML of JUCE's binary state frame (the form AudioProcessor::copyXmlToBinary writes), or
// nullptr when the frame or its text is damaged. The framework reads the frame's text as a C
// string: it ends at the first zero byte.
std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);
} // namespace StoredXml
