# Tessaryn.dll: the file a player installs.
enable_language(RC)

add_library(Tessaryn SHARED
    ${TESSARYN_PLUGIN_SOURCES}
    os/windows/FileStatus.windows.cpp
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
