# Tessaryn.dll: the file a player installs.
enable_language(RC)

add_library(Tessaryn SHARED
    ${TESSARYN_PLUGIN_SOURCES}
    os/windows/FileStatus.windows.cpp
    os/windows/TerminateHandler.windows.cpp
    plugin/Tessaryn.def
    plugin/Tessaryn.rc
)
tessaryn_plugin_includes(Tessaryn)
target_link_libraries(Tessaryn PRIVATE tessaryn_options)
set_target_properties(Tessaryn PROPERTIES PREFIX "" OUTPUT_NAME Tessaryn)
target_compile_options(Tessaryn PRIVATE -ffunction-sections -fdata-sections)
target_link_options(Tessaryn PRIVATE
    # Players have no MinGW runtime: everything but system DLLs goes inside.
    -static -static-libgcc -static-libstdc++
    -Wl,--gc-sections
    -s
    # Same sources, same bytes: no link-time stamp.
    -Wl,--no-insert-timestamp
)
set_property(SOURCE plugin/Tessaryn.rc APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/generated)

# The system's Python, which has pefile: the release packer and the Windows
# build's test scripts run with it.
find_program(TESSARYN_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# dist/Tessaryn-<major>.<minor>.zip, laid out for players and mod managers.
set(TESSARYN_DIST_DIR "${PROJECT_SOURCE_DIR}/dist" CACHE PATH "Where the release zip goes")
set(TESSARYN_RELEASE_ZIP "${TESSARYN_DIST_DIR}/Tessaryn-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.zip")
add_custom_target(release
    COMMAND ${TESSARYN_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/release/make_release.py
            --dll $<TARGET_FILE:Tessaryn>
            --ini ${PROJECT_SOURCE_DIR}/release/Tessaryn.ini
            --readme ${PROJECT_SOURCE_DIR}/release/README.txt
            --output ${TESSARYN_RELEASE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tessaryn-check> ${TESSARYN_DIST_DIR}/
    DEPENDS Tessaryn tessaryn-check
    VERBATIM)
