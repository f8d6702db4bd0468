# AddressSanitizer and UndefinedBehaviorSanitizer for every target, the plug-in modules and the
# programs that host them alike. Undefined behaviour stops the program, so a test fails on it.
if(ZELTO_SANITIZE)
    set(zelto_sanitizer_flags
        -fsanitize=address,undefined
        -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${zelto_sanitizer_flags})
    add_link_options(${zelto_sanitizer_flags})
endif()
