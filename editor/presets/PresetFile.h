#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A preset file: the parameter tree as an XML document named after the preset.
namespace PresetFile
{
inline constexpr const char* extension = ".zelto";

// The longest file name, in bytes, that Linux file systems take.
inline constexpr int longestFileName = 255;

// A save writes "<name>_temp<8 hex digits>.zelto" beside the preset first (the framework's form
// for a temporary file), so a name of at most this many UTF-8 bytes fits both files.
inline constexpr int longestName = longestFileName - 5 - 8 - 6;

// The longest start of the text that takes at most that many UTF-8 bytes, ending at a
// character boundary.
juce::String withBytesAtMost (const juce::String& text, int maximumBytes);

// The folder's file for a preset name, always directly inside the folder; an invalid file
// (juce::File()) for a name that cannot be a file there.
juce::File inFolder (const juce::File& folder, const juce::String& presetName);

// Writes the tree as an indented UTF-8 document with CR LF line ends, through a temporary file
// beside the target that then replaces it. False when nothing was written.
bool write (const juce::ValueTree& state, const juce::File& file);

// The document element of the file, or nullptr when the file is missing, not a file, or not a
// document the stored-data reader accepts. The text is UTF-8, or UTF-16 with a byte-order mark;
// a UTF-8 mark is skipped.
std::unique_ptr<juce::XmlElement> read (const juce::File& file);
} // namespace PresetFile
