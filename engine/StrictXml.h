#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string_view>

// The reader for XML that comes back from storage (host states, preset files, the settings file).
// JUCE's own parser hangs, reads past its buffer or recurses without bound on some malformed text,
// so stored text never reaches it: this reader accepts only what the plug-in writes and what a
// person editing such a file by hand would plausibly write, and builds the framework's element
// tree itself.
//
// Accepted: UTF-8 text; whitespace and an XML declaration (version 1.x, encoding UTF-8 or UTF-16,
// standalone) at the start; comments; one root element; elements whose attribute values are
// single- or double-quoted; text; the five named entities and numeric character references
// (decimal or hexadecimal, ending in ';'); after the root only whitespace and comments.
// Refused: everything else, among it document type declarations, processing instructions other
// than the declaration, CDATA sections, unknown or unterminated entities, references to 0, to a
// surrogate or beyond U+10FFFF, '<' in an attribute value, an attribute name repeated within an
// element, an end tag that names another element, control characters other than tab, line feed
// and carriage return, and nesting deeper than the depth given.
//
// The tree is the one JUCE's parser gives for the same text: attribute values are kept as written,
// line ends in text become line feeds, text that is only whitespace is left out, and text on both
// sides of a comment is one text element.
namespace StrictXml
{
// More than any stored document needs (each holds two per element); it keeps building an element
// linear in its size, as the framework appends each attribute by walking the ones before it.
inline constexpr int maximumAttributesPerElement = 64;

struct Document
{
    std::unique_ptr<juce::XmlElement> root;

    // The offset just past the root element's start tag.
    size_t endOfRootStartTag = 0;
};

// The document in the text, or a Document without root when the text is refused. The depth
// counts the root as 1. Works without recursion.
Document read (std::string_view text, int maximumDepth);
} // namespace StrictXml
