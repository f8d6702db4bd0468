#include "engine/StateSave.h"

#include "engine/ParameterTreeShape.h"

#include <cmath>
#include <set>
#include <vector>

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
    std::vector<juce::ValueTree> kept;
    kept.reserve ((size_t) tree.getNumChildren());

    for (auto child : tree)
    {
        const auto id = child.getProperty (idProperty).toString();
        auto* parameter = parameters.getParameter (id);

        if (parameter != nullptr)
        {
            if (! written.insert (id).second)
                continue;

            child.setProperty (valueProperty, saveableValue (*parameter, parameters.getRawParameterValue (id)->load()), nullptr);
        }

        kept.push_back (child);
    }

    // Built anew rather than pruned child by child, which would take time quadratic in the
    // number of repeated children a hostile state can bring.
    if (kept.size() != (size_t) tree.getNumChildren())
    {
        tree.removeAllChildren (nullptr);

        for (auto& child : kept)
            tree.appendChild (child, nullptr);
    }

    appendMissingParameters (tree, written, parameters, [&parameters] (juce::RangedAudioParameter& parameter)
                             { return saveableValue (parameter, parameters.getRawParameterValue (parameter.getParameterID())->load()); });
}
} // namespace StateSave
