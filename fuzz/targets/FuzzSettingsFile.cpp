// The settings file path: any bytes as the settings file (in a home folder of the run's own),
// read by a new settings manager as a module reads it, then written as the editor writes it.
// The framework reads the file with its own parser after the manager's check: it must load
// exactly what the stored-data reader reads of it, and its save must give a file that reads back.

#include "engine/NumberText.h"
#include "engine/StoredXml.h"
#include "engine/StrictXml.h"
#include "fuzz/FuzzSupport.h"
#include "ui/SettingsFileCheck.h"
#include "ui/SettingsManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

using FuzzSupport::require;

namespace
{
using Values = std::map<juce::String, juce::String>;

// The keys and values the framework's properties file takes from an XML document, as its
// loader takes them, less those the save could not write.
Values valuesIn (const juce::XmlElement& root)
{
    Values values;

    if (! root.hasTagName ("PROPERTIES"))
        return values;

    for (auto* element : root.getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = element->getStringAttribute ("name");

        if (name.isNotEmpty())
            values[name] = element->getFirstChildElement() != nullptr
                               ? element->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                               : element->getStringAttribute ("val");
    }

    for (auto value = values.begin(); value != values.end();)
        value = SettingsFileCheck::canBeSaved (value->second) ? std::next (value) : values.erase (value);

    return values;
}

// What the stored-data reader reads of a settings file the framework may read as XML.
std::optional<Values> expectedValues (const uint8_t* data, size_t size)
{
    if (! SettingsFileCheck::isReadable (data, size) || (size >= 4 && std::memcmp (data, "PROP", 4) == 0))
        return std::nullopt;

    const auto text = StoredXml::textWithoutByteOrderMark (data, size, StoredXml::ByteOrderMarks::utf8);
    const auto document = StrictXml::read (*text, StoredXml::maximumStoredDepth);
    return valuesIn (*document.root);
}

Values valuesOf (const juce::PropertiesFile& properties)
{
    Values values;
    const auto& all = const_cast<juce::PropertiesFile&> (properties).getAllProperties();

    for (int i = 0; i < all.size(); ++i)
        values[all.getAllKeys()[i]] = all.getAllValues()[i];

    return values;
}

// The framework saves a value that holds XML as elements and reads them back written anew
// (escaped as its writer escapes): the same XML, not always the same text.
bool sameValues (const Values& saved, const Values& inMemory)
{
    return std::equal (saved.begin(), saved.end(), inMemory.begin(), inMemory.end(), [] (const auto& a, const auto& b)
                       {
        if (a.first != b.first)
            return false;

        if (a.second == b.second)
            return true;

        const auto first = StoredXml::parse (a.second.toRawUTF8(), a.second.getNumBytesAsUTF8());
        const auto second = StoredXml::parse (b.second.toRawUTF8(), b.second.getNumBytesAsUTF8());
        return first != nullptr && second != nullptr && first->isEquivalentTo (second.get(), false); });
}

int clampedWidth (const Values& values)
{
    const auto stored = values.find (SettingsManager::windowWidthKey);
    const auto width = stored == values.end() ? SettingsManager::defaultWindowWidth : NumberText::leadingInteger (stored->second);
    return juce::jlimit (SettingsManager::minWindowWidth, SettingsManager::maxWindowWidth, width);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseJuce();
    FuzzSupport::deliverPendingMessages();

    static const bool homeIsOurs = []
    {
        ::setenv ("HOME", FuzzSupport::temporaryFolder().getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        return true;
    }();
    require (homeIsOurs, "a home folder of the run's own");

    const auto file = SettingsManager::createOptions().getDefaultFile();
    require (file.getParentDirectory().createDirectory().wasOk(), "the settings folder");
    file.deleteFile();
    require (size == 0 || file.replaceWithData (data, size), "the settings file to be written");

    const auto expected = expectedValues (data, size);

    {
        SettingsManager settings;
        const auto width = settings.readWindowWidth();
        const auto theme = settings.readThemeIndex();
        require (width >= SettingsManager::minWindowWidth && width <= SettingsManager::maxWindowWidth, "a width within its limits");
        require (theme >= SettingsManager::minThemeIndex && theme <= SettingsManager::maxThemeIndex, "a theme within its limits");

        if (expected.has_value())
        {
            require (valuesOf (*settings.getProperties()) == *expected, "the framework to load what the stored-data reader reads");
            require (width == clampedWidth (*expected), "the width read to be the stored width, clamped");
        }

        const auto nextTheme = (theme + 1) % (SettingsManager::maxThemeIndex + 1);
        settings.writeThemeIndex (nextTheme);

        juce::MemoryBlock written;
        require (StoredXml::readFile (file, written) && SettingsFileCheck::isReadable (written.getData(), written.getSize()),
                 "the file the framework saves to be readable");

        const auto writtenValues = valuesIn (*StoredXml::parse (written.getData(), written.getSize()));
        require (sameValues (writtenValues, valuesOf (*settings.getProperties())), "the file saved to hold every value in memory");
        require (writtenValues.at (SettingsManager::themeIndexKey) == juce::String (nextTheme), "the theme written to be saved");
    }

    file.deleteFile();
    return 0;
}
