#include "ui/SettingsFileCheck.h"

#include "engine/StoredXml.h"
#include "engine/StrictXml.h"

#include <cstring>

namespace SettingsFileCheck
{
bool isReadable (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return false;

    // The framework's binary form; it tries that first, and then never parses XML.
    if (numBytes >= 4 && std::memcmp (data, "PROP", 4) == 0)
        return StoredXml::isValidUtf8 (data, numBytes);

    const auto text = StoredXml::textWithoutByteOrderMark (data, numBytes, StoredXml::ByteOrderMarks::utf8);

    if (! text.has_value())
        return false;

    const auto document = StrictXml::read (*text, StoredXml::maximumStoredDepth);
    const auto markLength = numBytes - text->size();

    if (document.root == nullptr || markLength + document.endOfRootStartTag > frameworkRootCheckBytes)
        return false;

    // The values as the framework's loader takes them: tags and the root's name in any case.
    if (! document.root->getTagName().equalsIgnoreCase ("PROPERTIES"))
        return true;

    for (auto* value : document.root->getChildIterator())
    {
        if (! value->getTagName().equalsIgnoreCase ("VALUE") || value->getStringAttribute ("name").isEmpty())
            continue;

        if (auto* first = value->getFirstChildElement(); first != nullptr && ! first->isTextElement() && ! writesOnOneLine (*first))
            return false;
    }

    return true;
}

bool writesOnOneLine (const juce::XmlElement& element)
{
    auto afterText = false;

    for (auto* child : element.getChildIterator())
    {
        if (child->isTextElement())
            afterText = true;
        else if (afterText || ! writesOnOneLine (*child))
            return false;
    }

    return true;
}

bool canBeSaved (const juce::String& value)
{
    if (*value.getCharPointer().findEndOfWhitespace() != '<')
        return true;

    // The save stores such a value as elements, which the next load writes on one line.
    const auto xml = StoredXml::parse (value.toRawUTF8(), value.getNumBytesAsUTF8());
    return xml != nullptr && writesOnOneLine (*xml);
}

void removeValuesThatCannotBeSaved (juce::PropertySet& properties)
{
    const juce::ScopedLock lock (properties.getLock());
    auto& values = properties.getAllProperties();

    for (int i = values.size(); --i >= 0;)
        if (! canBeSaved (values.getAllValues()[i]))
            values.remove (i);
}
} // namespace SettingsFileCheck
