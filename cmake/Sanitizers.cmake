# AddressSanitizer and UndefinedBehaviorSanitizer for every target: the plug-in modules, the
# tests and the programs that host the modules. Undefined behaviour stops the program, so a
# test fails on it.
set(zelto_sanitizer_flags
    -fsanitize=address,undefined
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

if(ZELTO_SANITIZE)
    add_compile_options(${zelto_sanitizer_flags})
    add_link_options(${zelto_sanitizer_flags})

    # Every test is a process of its own, and an instrumented program spends most of its start
    # applying millions of relative relocations: test programs are linked at a fixed address.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# Compiles a target's own sources without instrumentation; programs that link it still link
# the sanitizer runtimes.
function(zelto_remove_sanitizer_flags target)
    if(ZELTO_SANITIZE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(options)
            list(REMOVE_ITEM options ${zelto_sanitizer_flags})
            set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
        endif()
    endif()
endfunction()
