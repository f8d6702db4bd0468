# ccache keyed on paths relative to the checkout, so a fresh clone elsewhere hits the cache;
# juce_core uses __DATE__/__TIME__, hence time_macros.
find_program(ZELTO_CCACHE ccache)

if(ZELTO_CCACHE)
    set(launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
        CCACHE_NOHASHDIR=true
        ${ZELTO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
