#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Listens to one parameter as a host would: counts the change gestures and the value changes it
// announces. Removes itself when destroyed.
class GestureCounter : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureCounter (juce::AudioProcessorParameter& parameterToWatch)
        : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }

    ~GestureCounter() override { parameter.removeListener (this); }

    int begins = 0;
    int ends = 0;
    int valueChanges = 0;
    int valueChangesOutsideGestures = 0;

private:
    void parameterValueChanged (int, float) override
    {
        ++valueChanges;

        if (begins == ends)
            ++valueChangesOutsideGestures;
    }

    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE (GestureCounter)
};
