#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <string>

// Records what a host hears of one parameter: '(' for a gesture's begin, ')' for its end, 'v'
// for each value change. A drag framed as one gesture reads "(v...v)".
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureRecorder (juce::AudioProcessorParameter& parameterToWatch)
        : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }

    ~GestureRecorder() override { parameter.removeListener (this); }

    const std::string& events() const noexcept { return recorded; }

    int count (char event) const noexcept { return (int) std::count (recorded.begin(), recorded.end(), event); }
    int begins() const noexcept { return count ('('); }
    int ends() const noexcept { return count (')'); }
    int valueChanges() const noexcept { return count ('v'); }

    // Value changes announced while no gesture was open.
    int valueChangesOutsideGestures() const noexcept
    {
        int open = 0, outside = 0;

        for (auto event : recorded)
        {
            if (event == '(')
                ++open;
            else if (event == ')')
                --open;
            else if (open <= 0)
                ++outside;
        }

        return outside;
    }

    // Value changes in a row count once, so that the shape of a drag does not depend on how
    // many steps it took.
    std::string outline() const
    {
        std::string result;

        for (auto event : recorded)
            if (event != 'v' || result.empty() || result.back() != 'v')
                result += event;

        return result;
    }

    void clear() { recorded.clear(); }

    GestureRecorder (const GestureRecorder&) = delete;
    GestureRecorder& operator= (const GestureRecorder&) = delete;

private:
    void parameterValueChanged (int, float) override { recorded += 'v'; }
    void parameterGestureChanged (int, bool starting) override { recorded += starting ? '(' : ')'; }

    juce::AudioProcessorParameter& parameter;
    std::string recorded;
};
