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

// A host hands over whatever its user typed and takes the answer as the new value. A number is
// read as the framework reads it, without its overflow on a long exponent; text that holds no
// number ("", "abc", "nan") leaves a continuous parameter where it is.
class TypedFloatParameter final : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;

    float getValueForText (const juce::String& text) const override
    {
        return convertTo0to1 (NumberText::startsWithNumber (text) ? (float) NumberText::leadingNumber (text) : get());
    }
};

// Likewise, text that names none of the choices leaves a choice parameter where it is. A choice
// is read as the CLAP module reads it: around white space and in any case.
class TypedChoiceParameter final : public juce::AudioParameterChoice
{
public:
    using juce::AudioParameterChoice::AudioParameterChoice;

    float getValueForText (const juce::String& text) const override
    {
        const auto index = choices.indexOf (text.trim(), true);
        return convertTo0to1 ((float) (index >= 0 ? index : getIndex()));
    }
};

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id { spec.id, 0 };

    if (spec.kind == ParameterSpec::Kind::choice)
    {
        juce::StringArray choices;
        for (auto* choice : spec.choices)
            choices.add (choice);

        return std::make_unique<TypedChoiceParameter> (id, spec.name, choices, spec.defaultIndex);
    }

    const auto range = spec.kind == ParameterSpec::Kind::resonance
                           ? resonanceRange (spec)
                           : juce::NormalisableRange<float> (spec.start, spec.end, spec.interval, spec.skew, false);

    return std::make_unique<TypedFloatParameter> (id,
                                                  spec.name,
                                                  range,
                                                  spec.defaultValue,
                                                  juce::AudioParameterFloatAttributes().withLabel (spec.label));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout ZeltoAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : ParameterTable::kParameters)
        layout.add (makeParameter (spec));

    return layout;
}
