#include "engine/StateSave.h"

#include "engine/ParameterTreeShape.h"

#include <cmath>
#include <set>

namespace StateSave
{
using namespace ParameterTreeShape;

float saveableValue (const juce::RangedAudioParameter& parameter, float plainValue) noexcept
{
    if (! std::isfinite (plainValue))
        plainValue = parameter.convertFrom0to1 (parameter.getDefaultValue());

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

    appendMissingParameters (tree, written, parameters, [&parameters] (juce::RangedAudioParameter& parameter)
                             { return saveableValue (parameter, parameters.getRawParameterValue (parameter.getParameterID())->load()); });
}
} // namespace StateSave
