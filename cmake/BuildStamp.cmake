# The build identifier (the commit's first seven hexadecimal digits) and the build date that the
# about panel shows. A script run at every build rewrites the generated header only when the
# commit changed, so an unchanged checkout recompiles nothing; one source file includes it.
# Outside a git checkout, or without git, the identifier is a placeholder.
find_package(Git QUIET)

set(ZELTO_BUILD_STAMP_HEADER ${CMAKE_BINARY_DIR}/generated/editor/about/BuildStamp.h)

add_custom_target(ZeltoBuildStamp
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DOUTPUT=${ZELTO_BUILD_STAMP_HEADER}
        -DGIT_EXECUTABLE=${GIT_EXECUTABLE}
        -P ${CMAKE_CURRENT_LIST_DIR}/WriteBuildStamp.cmake
    BYPRODUCTS ${ZELTO_BUILD_STAMP_HEADER}
    COMMENT "Checking the build stamp"
    VERBATIM)
