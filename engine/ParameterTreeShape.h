#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <set>

// The parameter tree as states and presets store it: one "PARAM" child per parameter, with its
// "id" and its plain "value".
namespace ParameterTreeShape
{
inline const juce::Identifier idProperty ("id");
inline const juce::Identifier valueProperty ("value");
inline const juce::Identifier paramType ("PARAM");

// Appends a child for every parameter whose ID is not among those named, sorted by ID (the
// order the framework gives a fresh tree), holding the value given for that parameter.
inline void appendMissingParameters (juce::ValueTree& tree,
                                     const std::set<juce::String>& named,
                                     juce::AudioProcessorValueTreeState& parameters,
                                     const std::function<float (juce::RangedAudioParameter&)>& valueFor)
{
    std::set<juce::String> missing;
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (named.count (ranged->getParameterID()) == 0)
                missing.insert (ranged->getParameterID());

    for (const auto& id : missing)
        tree.appendChild (juce::ValueTree (paramType, { { idProperty, id }, { valueProperty, valueFor (*parameters.getParameter (id)) } }), nullptr);
}
} // namespace ParameterTreeShape
