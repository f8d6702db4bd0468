# JUCE built a second time, as a plug-in host: VST3 hosting on, no plug-in client code.
# Every host-test program links this one library, so the hosting build of JUCE is compiled once.
# The JUCE settings match ZeltoCore's, so a hosted module and its host agree on them.
include(${CMAKE_CURRENT_LIST_DIR}/JuceLibrary.cmake)

# juce_audio_processors brings in the GUI, events and data-structure modules it depends on;
# a host needs nothing else (no DSP, no audio devices, no plug-in client).
zelto_add_juce_library(ZeltoHostJuce
    MODULES juce::juce_audio_processors
    DEFINITIONS JUCE_PLUGINHOST_VST3=1)

# The framework's hosting side is test equipment, not what the plug-in ships: a sanitizer build
# instruments the modules and the tests, and compiles this the same as a plain build (so that
# ccache serves it from the plain build's objects).
zelto_remove_sanitizer_flags(ZeltoHostJuce)
