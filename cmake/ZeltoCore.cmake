# One static library holds the plug-in's own code and the JUCE modules it needs, compiled once.
# Both plug-in modules and the unit tests link it.

file(GLOB_RECURSE zelto_core_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_SOURCE_DIR}/editor/*.cpp)

add_library(ZeltoCore STATIC ${zelto_core_sources})

target_include_directories(ZeltoCore PUBLIC
    ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/generated)

target_compile_definitions(ZeltoCore PUBLIC
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_link_libraries(ZeltoCore
    PRIVATE
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        juce::juce_recommended_config_flags
    PUBLIC
        juce::juce_recommended_warning_flags)

# Re-export what the JUCE modules need so that the plug-in wrappers and the tests
# compile against exactly the same JUCE configuration.
target_include_directories(ZeltoCore INTERFACE $<TARGET_PROPERTY:ZeltoCore,INCLUDE_DIRECTORIES>)
target_compile_definitions(ZeltoCore INTERFACE $<TARGET_PROPERTY:ZeltoCore,COMPILE_DEFINITIONS>)

target_compile_options(ZeltoCore PUBLIC -Wno-dangling-pointer)

set_target_properties(ZeltoCore PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(ZeltoCore PRIVATE ZeltoResources)
