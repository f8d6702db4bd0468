#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Every XML the plug-in reads back from storage (host state blocks, preset files) goes through
// here. JUCE's XML parser trusts its text to be well-formed UTF-8 and reads past the end of its
// buffer on some invalid sequences, so damaged bytes are refused before they reach it.
namespace StoredXml
{
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequence at the end.
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

// Whether no element of the text lies deeper than the given depth. JUCE's parser recurses once
// per level, so a hostile nesting would exhaust the stack of whatever thread restores it. An
// estimate that errs on the deep side (a '>' inside an attribute value can hide a self-closing
// tag), never on the shallow one.
bool nestsNoDeeperThan (const void* data, size_t numBytes, int maximumDepth) noexcept;

// The deepest nesting accepted from storage: the plug-in's own documents nest two deep.
inline constexpr int maximumStoredDepth = 64;

// Whether the framework's parser may be given these bytes: not empty, valid UTF-8, and nested
// no deeper than maximumStoredDepth.
bool isSafeToParse (const void* data, size_t numBytes) noexcept;

// The document element of XML text held in bytes, or nullptr when the bytes are not safe to
// parse or do not parse.
std::unique_ptr<juce::XmlElement> parse (const void* data, size_t numBytes);

// The largest file read back from storage; the plug-in's own files are a few kilobytes.
inline constexpr juce::int64 largestStoredFile = 1 << 20;

// A stored file's bytes, read exactly as long as the file reports (a device or a pipe behind the
// name gives nothing rather than an endless read). False for a missing, empty or larger file.
bool readFile (const juce::File& file, juce::MemoryBlock& bytes);

// The XML of JUCE's binary state frame (the form AudioProcessor::copyXmlToBinary writes), or
// nullptr when the frame or its text is damaged.
std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);
} // namespace StoredXml
