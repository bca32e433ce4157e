add_library(tessaryn_options INTERFACE)
target_compile_options(tessaryn_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# No build paths inside what we ship.
target_compile_options(tessaryn_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Every preset builds with warnings as errors (CMakePresets.json), so that
# scripts/run and scripts/test share one build; the build is warning-free.
option(TESSARYN_WERROR "Treat warnings as errors" OFF)
if(TESSARYN_WERROR)
    target_compile_options(tessaryn_options INTERFACE -Werror)
endif()

option(TESSARYN_FUZZ "Build only the checker and its fuzzer (clang)" OFF)
if(TESSARYN_FUZZ)
    # Coverage for libFuzzer in everything the fuzzer links.
    target_compile_options(tessaryn_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
set(TESSARYN_SANITIZE "" CACHE STRING "Sanitizers for the native build, e.g. address,undefined or thread")
if(TESSARYN_SANITIZE)
    target_compile_options(tessaryn_options INTERFACE -fsanitize=${TESSARYN_SANITIZE} -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=all)
    target_link_options(tessaryn_options INTERFACE -fsanitize=${TESSARYN_SANITIZE})
endif()
# The test builds check what the standard library can: an empty optional
# read or an index past a container's end stops the test there, where it
# would read whatever lies beyond. The shipped builds are not debug builds.
target_compile_definitions(tessaryn_options INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
