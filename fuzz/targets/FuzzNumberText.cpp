// The readers of numbers in text from outside: NumberText, every parameter's text-to-value (the
// text a host or the editor types), and the CLAP wrapper's text_to_value.

#include "clap/wrapper/ParameterBridge.h"
#include "engine/NumberText.h"
#include "engine/StoredXml.h"
#include "engine/ZeltoAudioProcessor.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using FuzzSupport::require;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseJuce();

    const std::string bytes (reinterpret_cast<const char*> (data), size);

    if (const auto number = NumberText::finiteNumber (bytes))
        require (std::isfinite (*number), "a finite number");

    // Text up to the first zero byte, as the framework's text boxes hand it over: a string, so
    // valid UTF-8. A host's text goes to the CLAP wrapper as it is.
    const auto* display = bytes.c_str();
    const auto text = StoredXml::isValidUtf8 (display, std::strlen (display)) ? juce::String::fromUTF8 (display) : juce::String();

    require (! std::isnan (NumberText::leadingNumber (text)), "a leading number that is a number");
    NumberText::leadingInteger (text);

    static ZeltoAudioProcessor processor;
    static ClapWrapper::ParameterBridge bridge (processor);

    for (auto* parameter : processor.getParameters())
    {
        const auto normalised = parameter->getValueForText (text);
        require (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f, "typed text to give a value within the range");

        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto id = ClapWrapper::ParameterBridge::idForParameterId (ranged->getParameterID());
        double plain = 0.0;

        if (bridge.textToValue (id, display, plain))
            require (std::isfinite (plain) && plain >= ranged->getNormalisableRange().start && plain <= ranged->getNormalisableRange().end,
                     "a host's text to give a plain value within the range");
    }

    return 0;
}
