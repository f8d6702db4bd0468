# JUCE built a second time, as a plug-in host: VST3 hosting on, no plug-in client code.
# Every host-test program links this one library, so the hosting build of JUCE is compiled once.
# The JUCE settings match ZeltoCore's, so a hosted module and its host agree on them.

add_library(ZeltoHostJuce STATIC)

target_compile_definitions(ZeltoHostJuce PUBLIC
    JUCE_PLUGINHOST_VST3=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# juce_audio_processors brings in the GUI, events and data-structure modules it depends on;
# a host needs nothing else (no DSP, no audio devices, no plug-in client).
target_link_libraries(ZeltoHostJuce
    PRIVATE
        juce::juce_audio_processors
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        juce::juce_recommended_config_flags
    PUBLIC
        juce::juce_recommended_warning_flags)

# Re-export the modules' include directories (the VST3 SDK's among them) and definitions,
# so host-test programs compile against exactly this JUCE configuration.
target_include_directories(ZeltoHostJuce INTERFACE $<TARGET_PROPERTY:ZeltoHostJuce,INCLUDE_DIRECTORIES>)
target_compile_definitions(ZeltoHostJuce INTERFACE $<TARGET_PROPERTY:ZeltoHostJuce,COMPILE_DEFINITIONS>)

target_compile_options(ZeltoHostJuce PUBLIC -Wno-dangling-pointer)
