#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The settings file is a JUCE properties file, and the framework reads it itself, with its own
// XML parser, which trusts its input. It also hands every value to that parser at each save, to
// store a value that holds XML as elements. These checks keep both to text the parser handles.
namespace SettingsFileCheck
{
// What the framework reads of the file before it reads the rest: enough to see the root's name.
inline constexpr size_t frameworkRootCheckBytes = 8192;

// Whether the framework may read a settings file of these bytes: its uncompressed binary form
// as valid UTF-8, or XML that the stored-data reader accepts (after a UTF-8 byte-order mark,
// which the framework skips too) with the root's start tag inside the part the framework reads
// first, where a character cut at its end would lead its parser past the buffer, and with every
// value held as elements written on one line safely.
bool isReadable (const void* data, size_t numBytes);

// Whether the framework can write the element on one line: it writes a null line end (and
// crashes) inside an element that follows text, and its properties file writes a value held as
// elements that way when it loads it.
bool writesOnOneLine (const juce::XmlElement& element);

// Whether the framework's parser may be handed this value at a save: text that does not start
// with '<' (after whitespace) makes it give up at once, and other text must be XML the
// stored-data reader accepts and that can be written on one line once saved as elements.
bool canBeSaved (const juce::String& value);

// Takes every value that cannot be saved out of the set.
void removeValuesThatCannotBeSaved (juce::PropertySet& properties);
} // namespace SettingsFileCheck
