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
    return document.root != nullptr && markLength + document.endOfRootStartTag <= frameworkRootCheckBytes;
}

bool canBeSaved (const juce::String& value)
{
    if (*value.getCharPointer().findEndOfWhitespace() != '<')
        return true;

    return StoredXml::isSafeToParse (value.toRawUTF8(), value.getNumBytesAsUTF8());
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
