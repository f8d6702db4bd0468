# cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<header> [-DGIT_EXECUTABLE=<git>] -P WriteBuildStamp.cmake
# Writes the build stamp header when it is missing or names another commit. The date is the
# moment it is written, in UTC (or SOURCE_DATE_EPOCH when that is set, for reproducible builds).
set(commit "unknown")

if(GIT_EXECUTABLE)
    # Only this project's own checkout counts, not a repository that happens to enclose it.
    execute_process(
        COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE top_level
        RESULT_VARIABLE top_level_result
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)

    if(top_level_result EQUAL 0)
        file(REAL_PATH "${top_level}" top_level)
        file(REAL_PATH "${SOURCE_DIR}" source_dir)

        if(top_level STREQUAL source_dir)
            execute_process(
                COMMAND ${GIT_EXECUTABLE} rev-parse --verify HEAD
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE head
                RESULT_VARIABLE head_result
                OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)

            if(head_result EQUAL 0 AND head MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
                string(SUBSTRING "${head}" 0 7 commit)
            endif()
        endif()
    endif()
endif()

if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)

    if(previous MATCHES "commitId = \"${commit}\"")
        return()
    endif()
endif()

string(TIMESTAMP date_time "%Y-%m-%d %H:%M:%S" UTC)
string(TIMESTAMP year "%Y" UTC)

file(WRITE "${OUTPUT}.tmp" "#pragma once

// Generated at build time by cmake/WriteBuildStamp.cmake.
namespace BuildStamp
{
inline constexpr const char* commitId = \"${commit}\";
inline constexpr const char* dateTime = \"${date_time}\";
inline constexpr const char* year = \"${year}\";
} // namespace BuildStamp
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
