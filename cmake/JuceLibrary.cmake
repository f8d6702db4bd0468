# A static library that compiles a set of JUCE modules once, with the project's JUCE settings,
# and re-exports their include directories and definitions so that whatever links it compiles
# against exactly the same JUCE configuration.

set(ZELTO_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0 # keeps the class IDs built from the four-character codes
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0 # Debian's JUCE links no bundled codecs
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# zelto_add_juce_library(<target> MODULES <juce modules...> [DEFINITIONS <extra definitions...>])
function(zelto_add_juce_library target)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})

    if(NOT TARGET ${target})
        add_library(${target} STATIC)
    endif()

    target_compile_definitions(${target} PUBLIC ${ZELTO_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})

    target_link_libraries(${target}
        PRIVATE
            ${ARG_MODULES}
            juce::pkgconfig_JUCE_IMG_LINUX_DEPS
            juce::juce_recommended_config_flags
        PUBLIC
            juce::juce_recommended_warning_flags)

    target_include_directories(${target} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)

    # GCC 12 reports false dangling pointers in JUCE's ListenerList.
    target_compile_options(${target} PUBLIC -Wno-dangling-pointer)
endfunction()
