#include "engine/StateSave.h"

#include "engine/ParameterTable.h"

#include <cmath>
#include <set>

namespace StateSave
{
namespace
{
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
    const juce::Identifier paramType ("PARAM");

    const ParameterSpec* findSpec (const juce::String& parameterID) noexcept
    {
        for (const auto& spec : ParameterTable::kParameters)
            if (parameterID == spec.id)
                return &spec;

        return nullptr;
    }
} // namespace

float saveableValue (const juce::RangedAudioParameter& parameter, float plainValue) noexcept
{
    if (! std::isfinite (plainValue))
    {
        const auto* spec = findSpec (parameter.getParameterID());
        plainValue = spec == nullptr ? parameter.convertFrom0to1 (parameter.getDefaultValue())
                                     : (spec->kind == ParameterSpec::Kind::choice ? (float) spec->defaultIndex : spec->defaultValue);
    }

    // A value the parameter can hold, so that loading the state gives exactly what was saved.
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (plainValue));
}

void makeSaveable (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    std::set<juce::String> written;

    for (int i = 0; i < tree.getNumChildren();)
    {
        auto child = tree.getChild (i);
        const auto id = child.getProperty (idProperty).toString();
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr)
        {
            ++i;
            continue;
        }

        if (! written.insert (id).second)
        {
            tree.removeChild (i, nullptr);
            continue;
        }

        child.setProperty (valueProperty, saveableValue (*parameter, parameters.getRawParameterValue (id)->load()), nullptr);
        ++i;
    }

    // Sorted by ID, the order the framework gives a fresh tree.
    std::set<juce::String> missing;
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (written.count (ranged->getParameterID()) == 0)
                missing.insert (ranged->getParameterID());

    for (const auto& id : missing)
    {
        const auto value = saveableValue (*parameters.getParameter (id), parameters.getRawParameterValue (id)->load());
        tree.appendChild (juce::ValueTree (paramType, { { idProperty, id }, { valueProperty, value } }), nullptr);
    }
}
} // namespace StateSave
