# The plugin as a native library, over stand-ins of the Windows calls, for tests.
add_library(tessaryn_native STATIC
    ${TESSARYN_PLUGIN_SOURCES}
    os/linux/FileStatus.linux.cpp
    os/linux/ProfileReader.linux.cpp
    os/linux/Win32StandIn.linux.cpp
)
tessaryn_plugin_includes(tessaryn_native)
target_link_libraries(tessaryn_native PUBLIC tessaryn_options)
