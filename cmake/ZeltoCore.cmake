# One static library holds the plug-in's own code and the JUCE modules it needs, compiled once.
# Both plug-in modules and the unit tests link it.
include(${CMAKE_CURRENT_LIST_DIR}/JuceLibrary.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BuildStamp.cmake)

file(GLOB_RECURSE zelto_core_sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/engine/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp
    ${CMAKE_SOURCE_DIR}/editor/*.cpp)

add_library(ZeltoCore STATIC ${zelto_core_sources})

target_include_directories(ZeltoCore PUBLIC
    ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/generated)

zelto_add_juce_library(ZeltoCore
    MODULES
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra)

target_link_libraries(ZeltoCore PRIVATE ZeltoResources)
add_dependencies(ZeltoCore ZeltoBuildStamp)

set_target_properties(ZeltoCore PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
