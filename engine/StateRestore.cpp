#include "engine/StateRestore.h"

#include "engine/NumberText.h"
#include "engine/ParameterTreeShape.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace StateRestore
{
using namespace ParameterTreeShape;

namespace
{
    // The number a stored value holds, if it is exactly the text of a finite number. The
    // framework would read "abc" or "12abc" as a number, sending a damaged value to an end of
    // the range, and its own reading of a huge exponent overflows an int.
    std::optional<double> finiteNumberIn (const juce::var& value)
    {
        if (value.isString())
            return NumberText::finiteNumber (value.toString().trim().toStdString());

        if ((value.isInt() || value.isInt64() || value.isDouble() || value.isBool()) && std::isfinite (static_cast<double> (value)))
            return static_cast<double> (value);

        return std::nullopt;
    }

    // Every value becomes a number, or goes when it is none: the framework then never parses
    // stored text itself.
    void keepOnlyFiniteNumbers (juce::ValueTree& tree)
    {
        for (auto child : tree)
        {
            if (! child.hasProperty (valueProperty))
                continue;

            if (const auto number = finiteNumberIn (child.getProperty (valueProperty)))
                child.setProperty (valueProperty, *number, nullptr);
            else
                child.removeProperty (valueProperty, nullptr);
        }
    }

    void addMissingParameters (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
    {
        std::set<juce::String> named;
        for (const auto& child : tree)
            named.insert (child.getProperty (idProperty).toString());

        appendMissingParameters (tree, named, parameters, [&parameters] (juce::RangedAudioParameter& parameter)
                                 { return parameters.getRawParameterValue (parameter.getParameterID())->load(); });
    }
} // namespace

juce::ValueTree prepareForRestore (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& parameters)
{
    auto tree = restored.createCopy();
    keepOnlyFiniteNumbers (tree);
    addMissingParameters (tree, parameters);
    return tree;
}

bool install (const juce::XmlElement& xml, juce::AudioProcessorValueTreeState& parameters, bool rootIgnoresCase)
{
    // Compared as text rather than with hasTagName, which asserts on a case-only match.
    const auto type = parameters.state.getType().toString();

    if (rootIgnoresCase ? ! xml.getTagName().equalsIgnoreCase (type) : xml.getTagName() != type)
        return false;

    const auto tree = juce::ValueTree::fromXml (xml);

    if (! tree.isValid())
        return false;

    parameters.replaceState (prepareForRestore (tree, parameters));
    return true;
}
} // namespace StateRestore
