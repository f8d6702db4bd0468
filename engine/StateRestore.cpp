#include "engine/StateRestore.h"

#include <cmath>
#include <set>

namespace StateRestore
{
namespace
{
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
    const juce::Identifier paramType ("PARAM");

    void dropNonFiniteValues (juce::ValueTree& tree)
    {
        for (auto child : tree)
            if (child.hasProperty (valueProperty)
                && ! std::isfinite (static_cast<double> (child.getProperty (valueProperty))))
                child.removeProperty (valueProperty, nullptr);
    }

    void addMissingParameters (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
    {
        std::set<juce::String> named;
        for (const auto& child : tree)
            named.insert (child.getProperty (idProperty).toString());

        // Sorted by ID, the order the framework gives a fresh tree.
        std::set<juce::String> missing;
        for (auto* parameter : parameters.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (named.count (ranged->getParameterID()) == 0)
                    missing.insert (ranged->getParameterID());

        for (const auto& id : missing)
        {
            const auto current = parameters.getRawParameterValue (id)->load();
            tree.appendChild (juce::ValueTree (paramType, { { idProperty, id }, { valueProperty, current } }), nullptr);
        }
    }
} // namespace

juce::ValueTree prepareForRestore (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& parameters)
{
    auto tree = restored.createCopy();
    dropNonFiniteValues (tree);
    addMissingParameters (tree, parameters);
    return tree;
}
} // namespace StateRestore
