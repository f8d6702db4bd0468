# With ZELTO_BUILD_FUZZERS, everything is compiled with clang for libFuzzer: coverage
# instrumentation, AddressSanitizer and UndefinedBehaviorSanitizer (which then stops the run, so
# libFuzzer reports it with its input). JUCE is compiled again with these flags.
if(ZELTO_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZELTO_BUILD_FUZZERS needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()

    if(ZELTO_SANITIZE)
        message(FATAL_ERROR "ZELTO_BUILD_FUZZERS brings its own sanitizers: leave ZELTO_SANITIZE off")
    endif()

    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
