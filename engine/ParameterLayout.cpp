#include "engine/NumberText.h"
#include "engine/ParameterTable.h"
#include "engine/ResonanceMapping.h"
#include "engine/ZeltoAudioProcessor.h"

namespace
{
juce::NormalisableRange<float> resonanceRange (const ParameterSpec& spec)
{
    juce::NormalisableRange<float> range (
        spec.start,
        spec.end,
        [] (float, float, float normalised)
        { return ResonanceMapping::toValue (normalised); },
        [] (float, float, float value)
        { return ResonanceMapping::toNormalised (value); });
    range.interval = spec.interval;
    return range;
}

// A host's typed text, read as the framework reads it, without its overflow on a long exponent
// and without letting "nan" through.
float valueFromText (const juce::String& text)
{
    return (float) NumberText::leadingNumber (text);
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id { spec.id, 0 };

    if (spec.kind == ParameterSpec::Kind::choice)
    {
        juce::StringArray choices;
        for (auto* choice : spec.choices)
            choices.add (choice);

        return std::make_unique<juce::AudioParameterChoice> (id, spec.name, choices, spec.defaultIndex);
    }

    const auto range = spec.kind == ParameterSpec::Kind::resonance
                           ? resonanceRange (spec)
                           : juce::NormalisableRange<float> (spec.start, spec.end, spec.interval, spec.skew, false);

    return std::make_unique<juce::AudioParameterFloat> (id,
                                                        spec.name,
                                                        range,
                                                        spec.defaultValue,
                                                        juce::AudioParameterFloatAttributes()
                                                            .withLabel (spec.label)
                                                            .withValueFromStringFunction (valueFromText));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout ZeltoAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : ParameterTable::kParameters)
        layout.add (makeParameter (spec));

    return layout;
}
